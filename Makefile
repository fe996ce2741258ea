# The two commands of the README. Both install what is missing first.
# make run PORTS=18300 puts the local servers on 18300, 18301 and 18302;
# make run LEVEL=40 starts new roles at level 40; make run FRESH=1 starts an
# empty world (every role dropped, the accounts kept).
PRESET ?= default
BUILD_DIR := build/$(PRESET)
PORTS ?=
# What make run starts and what they load: the client, the local servers and
# the packed sample tables (with the table packer that makes them). make test
# builds everything.
RUN_TARGETS := client sandbox_server table_data

.PHONY: deps configure build test run asan clean

deps:
	@scripts/install-deps

configure: deps
	@[ -f $(BUILD_DIR)/build.ninja ] || cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET)

test: build
	ctest --preset $(PRESET)

run: configure
	cmake --build --preset $(PRESET) --target $(RUN_TARGETS)
	scripts/run $(BUILD_DIR) $(if $(PORTS),--ports $(PORTS)) $(if $(LEVEL),--level $(LEVEL)) $(if $(filter-out 0,$(FRESH)),--fresh)

asan:
	$(MAKE) test PRESET=asan

clean:
	rm -rf build
