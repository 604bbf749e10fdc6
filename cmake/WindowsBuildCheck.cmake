# A test that cross-builds platform, core, audio and the demo game generator for
# Windows, so that their Windows branches are compiled on every test run. Its first
# run on a machine also builds the audio libraries for Windows, some 7 minutes of
# processor time, unless scripts/test.sh has built them before the tests.
add_test(NAME WindowsBuild.RtlCoreToolsCompile
         COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-windows-build.sh ${CMAKE_BINARY_DIR}/windows-check)
set_tests_properties(WindowsBuild.RtlCoreToolsCompile PROPERTIES
                     ENVIRONMENT ZMC_BUILD_JOBS=2 PROCESSORS 2 TIMEOUT 900)
