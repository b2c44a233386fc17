# qr_library(name [DEPS targets...]): a static library of every .cpp in the calling folder (and
# below), with the repository root on the include path so headers are included as
# "engine/scene/GameObject.h". Each room of a layer is one such library, so a room only links what
# it really uses and a half-written room elsewhere does not break its build.
function(qr_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${QR_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY QR_LIBRARIES_${QR_LAYER} ${name})
endfunction()

# qr_layer(layer [DEPS lower layers]): adds every subfolder of <layer>/ that has a CMakeLists.txt, then makes <layer> an
# interface library that links all of that layer's rooms.
function(qr_layer layer)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(QR_LAYER ${layer})
  file(GLOB rooms CONFIGURE_DEPENDS LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/${layer}/*)
  foreach(room ${rooms})
    if(EXISTS ${room}/CMakeLists.txt)
      add_subdirectory(${room})
    endif()
  endforeach()
  add_library(${layer} INTERFACE)
  get_property(libraries GLOBAL PROPERTY QR_LIBRARIES_${layer})
  target_link_libraries(${layer} INTERFACE ${libraries} ${ARG_DEPS})
endfunction()

# qr_test(suite [DEPS targets...]): one GoogleTest program of every .cpp in the calling folder,
# registered with CTest; tests run from the repository root.
function(qr_test suite)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${suite} ${sources})
  target_link_libraries(test_${suite} PRIVATE ${ARG_DEPS} test_support GTest::gtest_main GTest::gmock)
  target_compile_options(test_${suite} PRIVATE ${QR_WARNINGS})
  target_compile_definitions(test_${suite} PRIVATE QR_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QR_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(test_${suite} TEST_PREFIX "${suite}." WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()
