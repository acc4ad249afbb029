# The two commands of the README: `make play` and `make test`.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLOAMBY_WERROR=ON

.PHONY: play test build configure deps format art sounds clean test-sanitize fuzz install package screenshots

deps:
	@bash scripts/install-deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/gloamby

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

# Installs the game under $(PREFIX) (and into $(DESTDIR) when set, for staging).
PREFIX ?= /usr/local
install: configure
	cmake --build $(BUILD) -j $(JOBS) --target gloamby gloamby_manpage
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The Debian package $(BUILD)/gloamby_<version>_amd64.deb, installed with
# `apt install ./$(BUILD)/gloamby_*.deb`.
package: configure
	cmake --build $(BUILD) -j $(JOBS) --target gloamby gloamby_manpage
	cd $(BUILD) && cpack -G DEB

# The screenshots of README.md and the AppStream metadata, drawn by gloamby-sim.
screenshots: build
	python3 tools/screenshots $(BUILD)/gloamby-sim

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

sounds:
	python3 tools/build-sounds

clean:
	rm -rf $(BUILD)

# Re-renders every picture under _Assets/_art/ and rewrites the two game scripts.
art:
	python3 tools/build-art

# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer,
# every report fatal; NDEBUG as in `make test`, so only the sanitizers differ.
# -O1 and line tables only (-g1: reports keep file and line) keep it quick;
# no benchmarks; the fuzz targets' runs are left to `make test`, which has
# already made them.
SAN_BUILD ?= build-sanitize
SAN_FLAGS := -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
SAN_ENV := ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/.ci/lsan.supp:print_suppressions=0

test-sanitize: deps
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Sanitize \
	  -DCMAKE_CXX_FLAGS_SANITIZE="-O1 -g1 -DNDEBUG $(SAN_FLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS_SANITIZE="$(SAN_FLAGS)" \
	  -DGLOAMBY_BENCH=OFF -DGLOAMBY_FUZZ_CHECK=OFF
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && $(SAN_ENV) ctest --output-on-failure -j $(JOBS) --timeout 900

# The libFuzzer targets (clang): build-fuzz/fuzz_<Name>, run as
#   build-fuzz/fuzz_LevelFile NEW_DIR tests/fuzz/corpus/LevelFile
FUZZ_BUILD ?= build-fuzz
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
	  -DGLOAMBY_FUZZ=ON -DGLOAMBY_TESTS=OFF -DGLOAMBY_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_all
