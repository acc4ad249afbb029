# The front end: screens, logos, buttons, cursors, the guide's and the hero's
# speech bubbles, the controls picture and the icon. Run by tools/build-art;
# the helpers are described in art/README.md.

import fe
import screens
import talk

A = "_Assets/_art/"
BUTTON_KIND = 30
CURSOR_KIND = 31
GUIDE_KIND = 21

# ---------------------------------------------------------------- screens
# Quads that load their own file are drawn at the image's own size, so every
# picture is made at the size it shows on the 1024 x 768 screen.
image(A + "art_kxLogo.png", screens.emblem_logo(), (1024, 768))
image(A + "art_teamLogo.png", screens.team_logo(), (760, 460))
image(A + "art_menuBackgroundWaterRays.png", screens.water_rays(), (1024, 768))
image(A + "art_menuBackground1.png", screens.seabed(), (1024, 768))
image(A + "art_mainGloambyLogo.png", screens.main_logo(), (720, 256))
image(A + "art_optionsLogo.png", screens.heading("Options"), (600, 140))
image(A + "art_optionsMusicText.png", screens.label("Music Volume"), (400, 60))
image(A + "art_optionsSFXText.png", screens.label("Effects Volume"), (400, 60))
for n in range(11):
    image(A + "art_volume%d.png" % n, screens.volume_bar(n), (400, 56))
image(A + "art_creditsScroll1.png", screens.credits_scroll(1), (600, 1024))
image(A + "art_creditsScroll2.png", screens.credits_scroll(2), (600, 1024))
image(A + "art_thanksForPlaying.png", screens.thanks(), (720, 260))
image(A + "art_levelSelectLogo.png", screens.heading("Choose a Level", w=640, size=70), (640, 140))
image(A + "art_highScoresLogo.png", screens.heading("Best Times"), (600, 140))
image(A + "art_highScoreTable.png", screens.score_table(), (560, 490))
# drawn 2048 x 1536 at depth 1: half that is enough detail
image(A + "art_highScores.png", screens.best_times_background(), (1024, 768))
for n in (1, 2, 3):
    image(A + "art_levelNum%d.png" % n, screens.level_number(n), (300, 64))
image(A + "art_winLogo.png", screens.heading("Well Done!", size=88), (600, 140))
image(A + "art_loseLogo.png", screens.heading("Oh No!", size=88), (600, 140))
# The rows keep to the top of the picture: the name being typed is written
# in the empty room below them.
image(A + "art_winText.png", screens.text_picture(["A new best time!", "Type your name, then press Enter."],
                                                  h=200, size=32, middle=50), (720, 200))
image(A + "art_winTutorialText.png", screens.text_picture(["Tutorial complete!", "Now try Level 1."]),
      (720, 80))
image(A + "art_loseText.png", screens.text_picture(["Gloamby is out of health.", "Have another go!"]),
      (720, 80))
image(A + "art_slowText.png", screens.text_picture(["You reached the chest, but too", "slowly for the best times."]),
      (720, 80))
image(A + "art_loading.png", screens.loading(), (420, 140))
image(A + "art_paused.png", screens.paused(), (480, 460))
image(A + "art_controls.png", talk.controls(), (900, 660))
image(A + "art_musicBackground.png", screens.music_backdrop(), (640, 180))
image(A + "icon.png", "icon.svg", (256, 256))
# The same picture for the desktop: the installed icon theme's sizes and the
# scalable one (installed under share/icons/hicolor/ by cmake/install.cmake).
for n in (32, 48, 64, 128, 256):
    image("packaging/icons/%dx%d/gloamby.png" % (n, n), "icon.svg", (n, n))
image("packaging/icons/scalable/gloamby.svg", "icon.svg", (256, 256))

# ---------------------------------------------------------------- speech bubbles
for n in (1, 2, 3):
    image(A + "art_gloambySays%d.png" % n, talk.hero_says(n), (320, 130))
image(A + "art_lvl2wordBubble.png", talk.level2_sign(), (380, 170))

guide_images = []
for s in range(len(talk.GUIDE_SHEETS)):
    out = image(A + "art_guideWords%d.png" % (s + 1), talk.guide_sheet(s),
                (talk.BUBBLE_SHEET, talk.BUBBLE_SHEET))
    texture("GuideWords%d" % (s + 1), out)
    guide_images.append(out)

speeches = []
for i, (s, keys) in enumerate(talk.GUIDE_SPEECHES):
    frames = [rect(guide_images[s], *talk.guide_cell(s, k)) for k in keys]
    speeches.append(animation("GuideSays%d" % i, "GuideWords%d" % (s + 1), frames, loop=False))
kind(GUIDE_KIND, speeches)

# ---------------------------------------------------------------- buttons
# name stem -> label; the looks are <stem>, <stem>Over and, where the menus can
# disable the button, <stem>No.
PILLS = [
    ("ButtonNewGame", "New Game", False),
    ("ButtonOptions", "Options", False),
    ("ButtonCredits", "Credits", False),
    ("ButtonHighscore", "Best Times", False),
    ("ButtonExit", "Quit", False),
    ("ButtonBackMain", "Main Menu", False),
    ("ButtonLevel1", "Level 1", True),
    ("ButtonLevel2", "Level 2", True),
    ("ButtonLevel3", "Level 3", True),
    ("ButtonTutorial", "Tutorial", False),
    ("ButtonNextSong", "Next Song", True),
    ("ButtonContinue", "Continue", False),
    ("ButtonQuitLevel", "Quit Level", False),
]
ROUNDS = [("ButtonForward", "right", False), ("ButtonBackward", "left", False),
          ("ButtonUp", "plus", True), ("ButtonDown", "minus", True)]

pill_frames, names = [], []
for stem, words, can_disable in PILLS:
    pill_frames.append(fe.button(words, "normal"))
    pill_frames.append(fe.button(words, "over"))
    if can_disable:
        pill_frames.append(fe.button(words, "disabled", lock=stem.startswith("ButtonLevel")))
pills = sheet(A + "art_buttons.png", pill_frames, (fe.BUTTON_W, fe.BUTTON_H), cols=4)
texture("MenuButtons", pills)

round_frames = []
for stem, symbol, can_disable in ROUNDS:
    round_frames += [fe.round_button(symbol, "normal"), fe.round_button(symbol, "over")]
    if can_disable:
        round_frames.append(fe.round_button(symbol, "disabled"))
rounds = sheet(A + "art_roundButtons.png", round_frames, (fe.ROUND_W, fe.ROUND_W), cols=5)
texture("MenuRoundButtons", rounds)


def looks(stems, image, tex):
    """Declares every look of `stems`; returns look name -> cell index."""
    index, cells_of = 0, {}
    for stem, _, can_disable in stems:
        for suffix in ["", "Over"] + (["No"] if can_disable else []):
            names.append(animation(stem + suffix, tex, [cell(image, index)]))
            cells_of[stem + suffix] = index
            index += 1
    return cells_of


pill_cells = looks(PILLS, pills, "MenuButtons")
looks(ROUNDS, rounds, "MenuRoundButtons")
# The pause screen's next-song button looks like the options screen's one.
for suffix in ("", "Over", "No"):
    names.append(animation("ButtonNextSongPaused" + suffix, "MenuButtons",
                           [cell(pills, pill_cells["ButtonNextSong" + suffix])]))

invisible = sheet(A + "art_buttonInvisible.png", [fe.invisible()], (8, 8), pad=0)
texture("MenuInvisible", invisible)
names.append(animation("ButtonInvisible", "MenuInvisible", [cell(invisible, 0)]))
kind(BUTTON_KIND, names)

# ---------------------------------------------------------------- cursors
# drawn 32 x 32; painted at twice that so the spinning star stays smooth
cursors = sheet(A + "art_cursors.png", [talk.cursor_crosshair(), talk.cursor_menu()], (64, 64))
texture("Cursors", cursors)
kind(CURSOR_KIND, [animation("CursorCrosshair", "Cursors", [cell(cursors, 0)]),
                   animation("CursorMenu", "Cursors", [cell(cursors, 1)])])
