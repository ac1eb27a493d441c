# Two commands: `make run` and `make test`. Both install what a fresh machine lacks.
BUILD   := build
JPEG64  := $(BUILD)/deps/jpeg-x86_64
JPEG32  := $(BUILD)/deps/jpeg-i686
DEFLATE64 := $(BUILD)/deps/deflate-x86_64
DEFLATE32 := $(BUILD)/deps/deflate-i686
DEFLATENATIVE := $(BUILD)/deps/deflate-native
# Compiled objects are cached once per machine too, beside the cross-built libraries, and
# shared by every clone: paths inside the clone are hashed relative to it.
CACHE_ROOT := $(or $(XDG_CACHE_HOME),$(HOME)/.cache)/pixmerle
export CCACHE_DIR ?= $(CACHE_ROOT)/ccache
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := true
export CCACHE_MAXSIZE ?= 4G
CMAKE_GEN := -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache

.PHONY: all deps native-deps cross-deps64 cross-deps32 format format-check layers native win64 win32 test unit tsan fuzz fuzz-check imports e2e run dist bench bench-png tidy clean

all: native win64 win32

deps:
	@scripts/install-deps.sh

# The cross-built libraries live in a per-machine cache (scripts/cached-dep.sh); these links
# in the build folder point at the entry for today's compiler and Debian source.
cross-deps64: deps
	scripts/cached-dep.sh jpeg x86_64 $(JPEG64)
	scripts/cached-dep.sh deflate x86_64 $(DEFLATE64)
cross-deps32: deps
	scripts/cached-dep.sh jpeg i686 $(JPEG32)
	scripts/cached-dep.sh deflate i686 $(DEFLATE32)
# The native builds (tests, bench, tidy) link the same patched libdeflate, built for this machine.
native-deps: deps
	scripts/cached-dep.sh deflate native $(DEFLATENATIVE)

# The native build is the sanitized one (clang, ASan + UBSan): unit tests and fuzz targets.
native: native-deps
	cmake -S . -B $(BUILD)/native $(CMAKE_GEN) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DPIXMERLE_SANITIZE=ON -DPIXMERLE_DEFLATE_PREFIX=$(abspath $(DEFLATENATIVE)) >/dev/null
	cmake --build $(BUILD)/native --target unit_tests fuzz_targets

win64: cross-deps64
	cmake -S . -B $(BUILD)/win64 $(CMAKE_GEN) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake \
	  -DPIXMERLE_JPEG_PREFIX=$(abspath $(JPEG64)) -DPIXMERLE_DEFLATE_PREFIX=$(abspath $(DEFLATE64)) >/dev/null
	cmake --build $(BUILD)/win64

win32: cross-deps32
	cmake -S . -B $(BUILD)/win32 $(CMAKE_GEN) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
	  -DPIXMERLE_JPEG_PREFIX=$(abspath $(JPEG32)) -DPIXMERLE_DEFLATE_PREFIX=$(abspath $(DEFLATE32)) >/dev/null
	cmake --build $(BUILD)/win32

# The writers' threads under ThreadSanitizer: the libraries and the few tests that run them.
tsan: native-deps
	cmake -S . -B $(BUILD)/tsan $(CMAKE_GEN) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DPIXMERLE_TSAN=ON -DPIXMERLE_DEFLATE_PREFIX=$(abspath $(DEFLATENATIVE)) >/dev/null
	cmake --build $(BUILD)/tsan --target tsan_tests
	TSAN_OPTIONS=halt_on_error=1 $(BUILD)/tsan/tsan_tests

unit: native
	cd $(BUILD)/native && ctest --output-on-failure -j$$(nproc)

# Each fuzz target for FUZZ_SECONDS (its checked-in corpus first); `make test` replays the
# corpora and tries new inputs for FUZZ_CHECK_SECONDS per target.
FUZZ_SECONDS ?= 60
FUZZ_CHECK_SECONDS ?= 15
fuzz: native
	scripts/fuzz.sh $(BUILD)/native/tests/fuzz $(FUZZ_SECONDS)
fuzz-check: native
	scripts/fuzz.sh $(BUILD)/native/tests/fuzz $(FUZZ_CHECK_SECONDS)

# Neither Windows build may need a DLL beyond the system's.
imports: win64 win32
	scripts/check-imports.sh i686-w64-mingw32-objdump $(BUILD)/win32/pixmerle.exe $(BUILD)/win32/pixwipe.exe
	scripts/check-imports.sh x86_64-w64-mingw32-objdump $(BUILD)/win64/pixmerle.exe $(BUILD)/win64/pixwipe.exe

# The end-to-end tests on E2E_WORKERS parallel workers (each its own display, prefix and
# wineserver; the tests of one extra display stay together on one), then the ones marked `timing`
# alone, so that what they measure is the program's.
E2E_WORKERS ?= 2
e2e: win64 dist
	/usr/bin/python3 -m pytest -q -n $(E2E_WORKERS) --dist loadgroup -m "not timing" tests/e2e
	/usr/bin/python3 -m pytest -q -m timing tests/e2e

# Every #include follows the folder graph of scripts/check-layers.py, which the build's
# libraries must state too.
layers:
	/usr/bin/python3 scripts/check-layers.py .

# The sources as .clang-format says; `make test` checks it first (CHECK_FORMAT=0 skips it).
CHECK_FORMAT ?= 1
format:
	git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format -i
format-check: deps
	scripts/check-format.sh

test: $(if $(filter 1,$(CHECK_FORMAT)),format-check) layers all unit tsan fuzz-check imports dist e2e

run: win64
	scripts/run.sh $(BUILD)/win64/pixmerle.exe

# clang-tidy over FILES (default: the C++ files changed since the last commit), from a compile
# database with one entry per file.
tidy: native-deps
	cmake -S . -B $(BUILD)/tidy $(CMAKE_GEN) -DPIXMERLE_BATCHES=OFF -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DPIXMERLE_SANITIZE=ON -DPIXMERLE_DEFLATE_PREFIX=$(abspath $(DEFLATENATIVE)) >/dev/null
	clang-tidy -p $(BUILD)/tidy --quiet $(or $(FILES),$(shell git diff --name-only HEAD -- '*.cpp'))

# Benchmarks run from a plain (unsanitized) build of their own; the PNG corpus bench is bench-png's.
bench: native-deps
	cmake -S . -B $(BUILD)/bench $(CMAKE_GEN) -DPIXMERLE_DEFLATE_PREFIX=$(abspath $(DEFLATENATIVE)) >/dev/null
	cmake --build $(BUILD)/bench
	for b in $(BUILD)/bench/bench/*_bench; do [ $$b = $(PNG_BENCH) ] || $$b || exit 1; done

# Our PNG writer against libpng on every PNG of CORPUS (default: the corpus of real screenshots,
# made once into build/corpus by bench/corpus/make-corpus.sh); JSON=1 prints one JSON object per
# line and nothing else on standard output.
CORPUS ?= $(BUILD)/corpus
PNG_BENCH := $(BUILD)/bench/bench/pixmerle_png_bench
bench-png:
	@$(MAKE) --no-print-directory native-deps >&2
	@cmake -S . -B $(BUILD)/bench $(CMAKE_GEN) -DPIXMERLE_DEFLATE_PREFIX=$(abspath $(DEFLATENATIVE)) >&2
	@cmake --build $(BUILD)/bench --target pixmerle_png_bench >&2
	@[ -d "$(CORPUS)" ] || [ "$(CORPUS)" != "$(BUILD)/corpus" ] || { rm -rf $(CORPUS).part && \
	  bench/corpus/make-corpus.sh $(CORPUS).part $(PNG_BENCH) >&2 && mv $(CORPUS).part $(CORPUS); }
	@$(PNG_BENCH) $(CORPUS) $(if $(filter 1,$(JSON)),--json)

# The zip, an installer per architecture and the winget manifest (scripts/dist.sh); signed when
# PIXMERLE_SIGN_PFX (and PIXMERLE_SIGN_PASSWORD) name a certificate. The e2e tests install it.
dist: win64 win32
	scripts/dist.sh

clean:
	rm -rf $(BUILD)/native $(BUILD)/tsan $(BUILD)/bench $(BUILD)/win64 $(BUILD)/win32
