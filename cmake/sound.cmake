# sound: the audio device and the folder search in platform/, the effect bank,
# its sources and listener, and the music player in _Sound/.
target_sources(gloamby_platform PRIVATE
  platform/plt_Audio.cpp
  platform/plt_ClockedAudio.cpp
  platform/plt_FileSearch.cpp
  platform/plt_MixerFiles.cpp
  platform/plt_Mp3Tags.cpp
)
target_sources(gloamby_game PRIVATE
  _Sound/snd_Sound.cpp
  _Sound/snd_Listener.cpp
  _Sound/snd_SoundSource.cpp
  _Sound/snd_SFX.cpp
  _Sound/snd_Caption.cpp
  _Sound/snd_Music.cpp
)

gloamby_test(test_sound
  SOURCES
    tests/platform/plt_FileSearchTest.cpp
    tests/platform/plt_AudioTest.cpp
    tests/platform/plt_Mp3TagsTest.cpp
    tests/platform/plt_ClockedAudioTest.cpp
    tests/support/support_Wav.cpp
    tests/_Sound/snd_ListenerTest.cpp
    tests/_Sound/snd_SFXTest.cpp
    tests/_Sound/snd_CaptionTest.cpp
    tests/_Sound/snd_MusicTest.cpp
    tests/_Sound/snd_MusicOnMixerTest.cpp
  LIBS gloamby_game)

gloamby_bench(bench_sound
  SOURCES bench/snd_SoundBench.cpp
  LIBS gloamby_game)
