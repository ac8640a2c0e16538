# The two commands of the quick start are `make run` and `make test`.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
BENCH_DIR ?= build-bench
WIN_DIR ?= build-win
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test test-sanitize bench art-preview screenshots build deps test-deps clean windows clean-windows

run: build
	$(BUILD_DIR)/zozez $(ARGS)

# The Windows build comes first: the Linux build's tests check it too (its
# data, screenshots, zip and installer); its own suites then run under wine.
test: test-deps windows
	cmake -S . -B $(BUILD_DIR) -DZOZEZ_WINDOWS_BUILD_DIR=$(abspath $(WIN_DIR)) $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)
	ctest --test-dir $(BUILD_DIR) --output-on-failure --no-tests=error -j $(JOBS)
	ctest --test-dir $(WIN_DIR) --output-on-failure --no-tests=error -j $(JOBS)

test-sanitize: test-deps
	cmake -S . -B $(SANITIZE_DIR) -DZOZEZ_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	ctest --test-dir $(SANITIZE_DIR) --output-on-failure --no-tests=error -j $(JOBS)

bench: deps
	scripts/install-deps.sh --bench
	cmake -S . -B $(BENCH_DIR) -DZOZEZ_BENCH=ON -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BENCH_DIR) -j $(JOBS) --target zozez_bench zozez zozez_bare_present
	cd $(BENCH_DIR)/data && ../bench/zozez_bench

art-preview: build
	cmake --build $(BUILD_DIR) --target art-preview
	@echo "Contact sheet: $(BUILD_DIR)/art-preview.png"

screenshots: test-deps build
	cmake --build $(BUILD_DIR) --target zozez_screenshots
	cd $(BUILD_DIR)/data && ../tests/screens/zozez_screenshots $(CURDIR)/screenshots
	cd $(BUILD_DIR)/data && ../tests/screens/zozez_screenshots --language en $(CURDIR)/screenshots/en
	for f in screenshots/*.bmp screenshots/en/*.bmp; do \
	  convert "$$f" -define png:exclude-chunks=date,time "$${f%.bmp}.png" && rm "$$f"; done

build: deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target zozez

deps:
	@scripts/install-deps.sh

test-deps:
	@scripts/install-deps.sh --test

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(BENCH_DIR) $(FUZZ_DIR) $(WEB_DIR) $(INSTALL_BUILD_DIR)

# Installing and packaging. `make install PREFIX=/usr DESTDIR=/tmp/root`
# installs the game, its data, the desktop entry, icons, metainfo and man page;
# `make deb` builds the Debian packages zozez and zozez-data into $(DEB_DIR)
# from a clean copy; ZOZEZ_MAINTAINER, ZOZEZ_HOMEPAGE, ZOZEZ_SOURCE_URL,
# ZOZEZ_SCREENSHOT_BASE_URL and ZOZEZ_APP_ID name the publisher (README).
# The install has a build folder of its own: its PREFIX stays out of the
# development build, whose game looks in the configured data folder first.
PREFIX ?= /usr/local
DESTDIR ?=
INSTALL_BUILD_DIR ?= build-install
DEB_DIR ?= build-deb

.PHONY: install deb package-deps clean-deb

install: deps
	cmake -S . -B $(INSTALL_BUILD_DIR) -DCMAKE_INSTALL_PREFIX=$(PREFIX) -DZOZEZ_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(INSTALL_BUILD_DIR) -j $(JOBS) --target zozez zozez_data zozez_icons
	DESTDIR=$(DESTDIR) cmake --install $(INSTALL_BUILD_DIR)

deb: package-deps
	JOBS=$(JOBS) scripts/make-deb.sh $(DEB_DIR)
	scripts/lintian-deb.sh $(DEB_DIR)

package-deps:
	@scripts/install-deps.sh --package

# A release of the checked-out commit. `make dist` writes the upstream tarball
# $(RELEASE_DIR)/zozez-<version>.tar.gz (the Debian packages' orig tarball);
# `make release` puts it, the two .debs, the Windows zip and installer and the
# page's zip into $(RELEASE_DIR)/zozez-<version>/ with SHA256SUMS; the same
# commit gives the same bytes. `make release-check` makes the release from two
# fresh clones and compares them (diffoscope shows what differs).
RELEASE_DIR ?= build-release

.PHONY: dist release release-check

dist:
	scripts/make-dist.sh $(RELEASE_DIR)

release: package-deps
	JOBS=$(JOBS) DEB_DIR=$(DEB_DIR) WIN_DIR=$(WIN_DIR) WEB_DIR=$(WEB_DIR) \
		scripts/make-release.sh $(RELEASE_DIR)

release-check:
	@scripts/install-deps.sh --release
	JOBS=$(JOBS) scripts/check-release.sh

clean: clean-deb
clean-deb:
	rm -rf $(DEB_DIR) $(RELEASE_DIR)

# Fuzzing the readers of outside input with clang's libFuzzer: each target
# (fuzz/run.sh's table) runs for FUZZ_SECONDS; findings land in
# $(FUZZ_DIR)/fuzz/findings/, and a target below its coverage floor fails.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: fuzz
fuzz:
	scripts/install-deps.sh --fuzz
	cmake -S . -B $(FUZZ_DIR) -DZOZEZ_FUZZ=ON -DZOZEZ_SANITIZE=ON -DCMAKE_CXX_COMPILER=clang++ $(CMAKE_FLAGS)
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target zozez_fuzz
	fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# The browser build: `make web` puts the page alone into $(WEB_DIR)/page/ and
# its zip beside it; `make web-serve` serves that folder: open the address it
# prints. `make bench-web` reports the page's load and frame times.
WEB_DIR ?= build-web
WEB_PORT ?= 8080

.PHONY: web web-serve bench-web

web:
	JOBS=$(JOBS) scripts/build-web.sh $(WEB_DIR)

web-serve: web
	node tests/web/serve.mjs $(WEB_DIR)/page $(WEB_PORT)

bench-web: test-deps web
	node tests/web/page_bench.mjs --page $(WEB_DIR)/page --report $(WEB_DIR)/bench-web.txt

# The Windows build: `make windows` cross-builds the game with mingw-w64 into
# $(WIN_DIR), ending in $(WIN_DIR)/zozez-<version>-windows-x64.zip; its tests
# run under wine (ctest --test-dir $(WIN_DIR)).
windows:
	JOBS=$(JOBS) scripts/build-windows.sh $(WIN_DIR)

clean: clean-windows
clean-windows:
	rm -rf $(WIN_DIR)
