# Overheat: `make play` and `make test` set up a fresh Debian machine themselves.
JOBS ?= $(shell nproc)
HOST ?= 127.0.0.1
PORT ?= 8080

# Everything the builds and tests need, from Debian's archive.
DEBIAN_PACKAGES = cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev \
  libsdl2-dev libcairo2-dev libfreetype-dev libcli11-dev nlohmann-json3-dev libfmt-dev fonts-dejavu-core \
  emscripten nodejs xvfb

.PHONY: all deps release debug test unit-test web-smoke play bench clean

all: release

# Idempotent: installs only what is missing, and refreshes the package lists only then.
deps:
	@missing=""; for p in $(DEBIAN_PACKAGES); do \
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
	ctest --preset debug -j $(JOBS)

# The engine core, formulas and formatter compiled to WebAssembly and run under node,
# so nothing the web toolchain lacks creeps into the game code.
web-smoke: deps
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build/wasm -G Ninja -DOVERHEAT_WEB=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
	NODE_PATH=/usr/share/nodejs cmake --build build/wasm -j $(JOBS)
	node --no-experimental-fetch build/wasm/web/overheat_web_smoke.js

test: unit-test web-smoke

play: release
	./build/release/overheat play

bench: release
	./build/release/bench/overheat_bench

clean:
	rm -rf build
