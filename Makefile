# Overheat: `make play` and `make test` set up a fresh Debian machine themselves.
JOBS ?= $(shell nproc)
HOST ?= 127.0.0.1
PORT ?= 8080
PREFIX ?= /usr/local
# Rounds of native, node and chromium runs of the heavy frame in web-bench.
PAIRS ?= 15

# Everything the builds and tests need, from Debian's archive.
DEBIAN_PACKAGES = cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev \
  libsdl2-dev libcairo2-dev libfreetype-dev libcli11-dev nlohmann-json3-dev libfmt-dev fonts-dejavu-core \
  emscripten nodejs chromium xvfb dpkg-dev python3-fonttools parallel python3-yaml

# Only `make fuzz` needs these: clang and its libFuzzer runtime.
FUZZ_PACKAGES = clang-14 libclang-rt-14-dev
# Seconds each fuzz target runs in `make fuzz`; the corpus grows in build/fuzz/corpus/.
FUZZ_SECONDS ?= 60

.PHONY: all deps fuzz-deps release debug test test-lanes unit-test monkey monkey-test fuzz web web-config icons-release icons-package web-smoke serve browser-deps browser-test web-bench play bench clean \
  install uninstall deb package-test deb-lint screenshots

all: release

# Idempotent: installs only what is missing, and refreshes the package lists only then.
deps: PACKAGES = $(DEBIAN_PACKAGES)
fuzz-deps: PACKAGES = $(FUZZ_PACKAGES)
deps fuzz-deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing Debian packages:$$missing"; \
	  SUDO=""; [ "$$(id -u)" = 0 ] || SUDO=sudo; \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi

release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

debug: deps
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS)

unit-test: debug
	ctest --preset suite -j $(JOBS)

# One emscripten build tree serves the smoke program, the page and the web benchmark.
web-config: deps
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build/wasm -G Ninja -DOVERHEAT_WEB=ON -DCMAKE_BUILD_TYPE=Release \
	  -DOVERHEAT_ICON_TOOL=$(CURDIR)/build/$(ICON_TREE)/overheat-icons >/dev/null

# The engine core, formulas and formatter compiled to WebAssembly and run under node,
# so nothing the web toolchain lacks creeps into the game code; then the page's canvas
# player against a recording context.
web-smoke: web-config
	NODE_PATH=/usr/share/nodejs cmake --build build/wasm -j $(JOBS) --target overheat_web_smoke
	node --no-experimental-fetch build/wasm/web/overheat_web_smoke.js
	node --test web/shell/test/

# The game as a web page in build/web/.
# The page's PNG icons are drawn by the native overheat-icons of ICON_TREE: the release
# tree, or in make test the package tree, which the suite builds anyway (one native
# optimised build instead of two).
ICON_TREE ?= release
icons-release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target overheat-icons
icons-package: deb
web: web-config icons-$(ICON_TREE) | $(WEB_AFTER)
	NODE_PATH=/usr/share/nodejs cmake --build build/wasm -j $(JOBS) --target overheat_site

# http://127.0.0.1:8080 by default; HOST=0.0.0.0 make serve opens it to a phone on the same network.
serve: web
	node web/tools/serve.mjs build/web --host $(HOST) --port $(PORT)

# playwright-core at the version the lock file pins, installed only when missing or changed
# (npm comes with this machine's nodejs package).
browser-deps: deps
	@command -v npm >/dev/null || { echo "npm is missing: install Node.js with its npm"; exit 1; }
	@if ! cmp -s web/tests/package-lock.json web/tests/node_modules/.installed-lock.json; then \
	  cd web/tests && npm ci --no-audit --no-fund --loglevel=error && cp package-lock.json node_modules/.installed-lock.json; fi

# The page in Debian's chromium at a phone's viewport; the phone screenshot lands in build/.
browser-test: web browser-deps
	cd web/tests && OVERHEAT_SITE=$(CURDIR)/build/web OVERHEAT_SHOTS=$(CURDIR)/build/browser npm test

# Two lanes side by side, so that one's single-threaded stretches (configuring, linking,
# the last slow tests, the package's install test, the page in chromium) fill the other's
# gaps: the sanitizer tree and its unit tests; then the package and what plays it, and the
# WebAssembly tree, its smoke program and the page, whose icons the package tree draws.
# Each step's output is shown whole when the step ends.
test:
	@$(MAKE) --no-print-directory -j 2 --output-sync=target ICON_TREE=package WEB_AFTER=web-smoke test-lanes
test-lanes: unit-test monkey-test package-test web-smoke browser-test

# The main screens in both languages at 720x1280, a notched 1080x2340 and the phone page
# (390x844), into docs/screens/ (tools/screens.txt says which). Not part of make test.
SCREENS ?= $(CURDIR)/docs/screens
screenshots: release web browser-deps
	cd web/tests && OVERHEAT_SITE=$(CURDIR)/build/web ../../tools/screenshots.sh $(CURDIR)/build/release/overheat $(SCREENS)

# Coverage-guided fuzzing with libFuzzer on an AddressSanitizer and UBSan build made with
# clang: every target in fuzz/targets/ for FUZZ_SECONDS, from its seeds and the corpus
# earlier runs left; a finding is written to build/fuzz/findings/ and fails the target.
# (`make test` runs each target briefly from its seeds, with any compiler.)
fuzz: deps fuzz-deps
	CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DOVERHEAT_FUZZ=ON -DOVERHEAT_SANITIZE=ON -DOVERHEAT_TESTS=OFF -DOVERHEAT_BENCH=OFF >/dev/null
	cmake --build build/fuzz -j $(JOBS) --target fuzz_all
	fuzz/run-all.sh build/fuzz $(FUZZ_SECONDS)

# The heavy combat frame natively, as WebAssembly under node and in chromium, and their
# ratios; the page's transfer size and first frame in headless chromium, and its long
# main-thread tasks over two minutes of play.
web-bench: release web browser-deps
	NODE_PATH=/usr/share/nodejs cmake --build build/wasm -j $(JOBS) --target overheat_heavy_frame_wasm overheat_heavy_frame_page
	cd web/tests && node measure-heavy-frame.mjs $(CURDIR)/build/release/bench/overheat_heavy_frame \
	  $(CURDIR)/build/wasm/web/overheat_heavy_frame_wasm.js $(CURDIR)/build/wasm/web $(PAIRS)
	cd web/tests && OVERHEAT_SITE=$(CURDIR)/build/web node measure-page.mjs 5
	cd web/tests && OVERHEAT_SITE=$(CURDIR)/build/web node measure-long-tasks.mjs 120

# The release build installed under PREFIX (bin/, share/overheat/, the menu entry, the
# manual page); DESTDIR=DIR stages it below DIR instead. `make uninstall` with the same
# DESTDIR removes what build/release/install_manifest.txt lists.
install: release
	DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)"

uninstall:
	DESTDIR="$(DESTDIR)" cmake -DMANIFEST=build/release/install_manifest.txt -P cmake/Uninstall.cmake

# build/package/overheat_<version>_<arch>.deb: the game alone, built for /usr with Debian's
# hardening flags; `apt install ./build/package/overheat_*.deb` installs it with what it needs.
deb: deps
	cmake --preset package >/dev/null
	cmake --build --preset package -j $(JOBS)
	rm -f build/package/overheat_*.deb
	cd build/package && cpack -G DEB | grep -F '.deb generated'

# The package installed by dpkg into a scratch root and played from there. Part of make
# test: its release build of the game alone adds about 2.5 minutes on 2 cores.
package-test: deb
	packaging/test-package.sh build/package/overheat_*.deb build/package

# Debian's package checker; errors and warnings fail, the informational tags are shown.
deb-lint: deb
	@$(MAKE) --no-print-directory deps DEBIAN_PACKAGES=lintian
	lintian --info --display-info --fail-on error,warning build/package/overheat_*.deb

play: release
	./build/release/overheat play

# Seeded monkeys press everything on the real game headless for SECONDS wall seconds each,
# MONKEY_SEEDS seeds from MONKEY_SEED, JOBS at a time; every invariant broken is shrunk
# to a script in build/monkey/seed-N/ and the run exits 1.
SECONDS ?= 300
MONKEY_SEED ?= 1
MONKEY_SEEDS ?= 8
monkey: release
	./build/release/overheat monkey --seconds $(SECONDS) --seed $(MONKEY_SEED) --seeds $(MONKEY_SEEDS) \
	  --jobs $(JOBS) --out build/monkey

# Part of make test: six fixed seeds of 1,200 actions each, two at a time (about 52 s on two
# otherwise idle cores: every action draws the frame for labels-readable), on the package's binary, which make test builds anyway, so the suite builds no
# release tree for it. A count of actions, not of seconds, so a slower machine plays the same
# game. All eight invariants: what each found was mended before it joined this list.
MONKEY_TEST_INVARIANTS = store-holds-game,settings-honoured,panels-close,controls-honest,frames-quick,labels-readable,nothing-over-panels,players-language
monkey-test: deb
	OVERHEAT_ASSETS=$(CURDIR)/assets ./build/package/overheat monkey --seconds 600 --actions 1200 --seed 1 --seeds 6 \
	  --jobs 2 --shrink-seconds 10 --invariants $(MONKEY_TEST_INVARIANTS) --out build/monkey-test

bench: release
	./build/release/bench/overheat_bench

clean:
	rm -rf build
