# Two entry points: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
export QUENDARIL_HOME ?= $(HOME)/.local/share/quendaril/
export QUENDARIL_INI ?= $(HOME)/.config/quendaril/

.PHONY: deps configure build test run bench clean

deps:
	@./scripts/install-deps

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The demo database is built again whenever a file of db/ is newer than it.
DEMO_DB := $(patsubst %/,%,$(QUENDARIL_HOME))/demo.db
$(DEMO_DB): $(wildcard db/schema/*.sql db/demo/*.sql) | build
	@mkdir -p "$(dir $@)"
	$(BUILD_DIR)/src/app/quendaril-dbinit --replace --register "(embedded)" "$@" db

run: build $(DEMO_DB)
	$(BUILD_DIR)/src/app/quendaril "@Server=(embedded);@DbName=demo;@Usuario=ADMIN;@Password=admin;@Caja=1;"

bench: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks
	$(BUILD_DIR)/bench/benchmarks

clean:
	rm -rf $(BUILD_DIR)
