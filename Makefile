# Two entry points: `make run` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)

# The compiler cache, set in the build folder's compile commands: paths inside
# the tree are hashed relative to it and the working folder is left out, so a
# clone in another folder reuses what an earlier clone compiled (debug
# information then names the earlier folder). Precompiled headers need the
# sloppiness.
CCACHE := env;CCACHE_BASEDIR=$(CURDIR);CCACHE_NOHASHDIR=1;CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime;ccache
CMAKE_FLAGS ?= -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	'-DCMAKE_C_COMPILER_LAUNCHER=$(CCACHE)' '-DCMAKE_CXX_COMPILER_LAUNCHER=$(CCACHE)'
export QUENDARIL_HOME ?= $(HOME)/.local/share/quendaril/
export QUENDARIL_INI ?= $(HOME)/.config/quendaril/

# The compiler: clang when it is installed (with its precompiled headers it
# builds this tree in about half of GCC's time), else GCC. A compiler named on
# the command line (`make test CXX=g++`) builds in a folder of its own.
ifneq ($(filter command line environment,$(origin CXX)),)
  BUILD_DIR ?= build-$(notdir $(CXX))
  COMPILERS = -DCMAKE_CXX_COMPILER=$(CXX) \
	$(if $(filter command line environment,$(origin CC)),-DCMAKE_C_COMPILER=$(CC))
else
  BUILD_DIR ?= build
  # Looked up when the folder is configured, after deps has installed clang.
  COMPILERS = $(if $(shell command -v clang++),-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang)
endif

.PHONY: deps configure build test run run-retail programs bench sanitize soak build-time clean

deps:
	@./scripts/install-deps

$(BUILD_DIR)/build.ninja: | deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) $(COMPILERS)

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Many tests spend their time waiting on sockets, timers and child processes:
# twice as many at once as there are cores keeps the cores busy.
TEST_JOBS ?= $(shell echo $$(( $(JOBS) * 2 )))

# The fuzz targets (label "fuzz", built by `make sanitize`) run there only.
test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(TEST_JOBS) -LE fuzz

# The two programs only, without tests and benchmarks.
programs: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target quendaril quendaril-dbinit

# The demo database is built again whenever a file of db/ is newer than it.
DEMO_DB := $(patsubst %/,%,$(QUENDARIL_HOME))/demo.db
$(DEMO_DB): $(wildcard db/schema/*.sql db/demo/*.sql) | programs
	@mkdir -p "$(dir $@)"
	$(BUILD_DIR)/src/app/quendaril-dbinit --replace --register "(embedded)" "$@" db

# The retail station's database: the demo rows with the keys of db/retail/.
DEMORETAIL_DB := $(patsubst %/,%,$(QUENDARIL_HOME))/demoretail.db
$(DEMORETAIL_DB): $(wildcard db/schema/*.sql db/demo/*.sql db/retail/*.sql) | programs
	@mkdir -p "$(dir $@)"
	$(BUILD_DIR)/src/app/quendaril-dbinit --replace --register "(embedded)" --retail "$@" db

run: programs $(DEMO_DB) $(DEMORETAIL_DB)
	$(BUILD_DIR)/src/app/quendaril "@Server=(embedded);@DbName=demo;@Usuario=ADMIN;@Password=admin;@Caja=1;"

# The retail item window on the retail station's database.
run-retail: programs $(DEMO_DB) $(DEMORETAIL_DB)
	$(BUILD_DIR)/src/app/quendaril "@Server=(embedded);@DbName=demoretail;@Usuario=ADMIN;@Password=admin;@Caja=1;"

bench: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks
	$(BUILD_DIR)/bench/benchmarks

# The session walk of both item windows on a virtual display, for as many
# seeds as SOAK_MINUTES allow; prints each seed's actions and saves, and each
# kind of failure once with its shortest sequence.
# SOAK_WINDOW=estandar or retail walks the set-ups of that window only.
SOAK_MINUTES ?= 30
SOAK_WINDOW ?=
soak: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target display_tests
	cd $(BUILD_DIR)/tests && QT_QPA_PLATFORM=xcb QUENDARIL_SOAK_MINUTES=$(SOAK_MINUTES) \
		$(if $(SOAK_WINDOW),QUENDARIL_SOAK_WINDOW=$(SOAK_WINDOW)) \
		xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" ./display_tests --gtest_filter='PaseoDeSesionSoak.*'

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, built
# in a folder of its own. The first report ends its process with an error, so
# the test fails; leaks are reported at each process's exit. The suppressions
# cover only third-party libraries' own leaks. The leak checker does not follow
# dynamic thread-local storage: with it, its tracer crashed at exit on a garbage
# range left by a plug-in loaded and unloaded (Debian's glibc); not scanning it can
# only add leak reports, never hide one. With clang's libFuzzer the fuzz targets
# are built too, and each runs for a minute (label "fuzz").
SANITIZE_DIR ?= $(BUILD_DIR)-sanitize
SANITIZE_ENV = ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:check_initialization_order=1:intercept_tls_get_addr=0 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0

$(SANITIZE_DIR)/build.ninja: | deps
	cmake -S . -B $(SANITIZE_DIR) $(CMAKE_FLAGS) $(COMPILERS) -DQUENDARIL_SANITIZE=ON

sanitize: deps $(SANITIZE_DIR)/build.ninja
	$(SANITIZE_ENV) cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && $(SANITIZE_ENV) QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# A clean build and test run of the committed tree, as a fresh clone on two
# cores with an empty compiler cache; prints its minutes. BUILD_TIME_CACHE=shared
# lets the clone use this machine's compiler cache, as a developer's new clone does.
build-time:
	./scripts/build-time

# The pictures of docs/pictures/, taken again by the display tests that show
# the main windows on a virtual display.
.PHONY: docs-pictures
docs-pictures: configure
	./scripts/docs-pictures $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR)
