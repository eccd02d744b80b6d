# A component is a folder: its CMakeLists.txt calls one of the functions below, and every .cpp and
# .qrc file under the folder belongs to it. FOLDERS and SOURCES name what to take instead.

# Adds each of the folders that holds a component.
function(knuv_add_folders)
    foreach(folder IN LISTS ARGN)
        file(GLOB description CONFIGURE_DEPENDS ${folder}/CMakeLists.txt)
        if(description)
            add_subdirectory(${folder})
        endif()
    endforeach()
endfunction()

# Adds every component directly below the current folder.
function(knuv_add_all_folders)
    file(GLOB descriptions CONFIGURE_DEPENDS */CMakeLists.txt)
    foreach(description IN LISTS descriptions)
        cmake_path(GET description PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

function(_knuv_set_visibility target kind)
    if(kind MATCHES "^(module|test)$")
        set_target_properties(${target} PROPERTIES
            CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    endif()
endfunction()

# Targets of one kind share a precompiled header, and so their Qt libraries and visibility.
function(_knuv_add_kind kind)
    cmake_parse_arguments(arg "" "" "HEADERS;LIBRARIES" ${ARGN})
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/pch.cpp CONTENT "")
    add_library(pch_${kind} STATIC EXCLUDE_FROM_ALL ${PROJECT_BINARY_DIR}/pch.cpp)
    target_link_libraries(pch_${kind} PRIVATE ${arg_LIBRARIES})
    target_precompile_headers(pch_${kind} PRIVATE ${arg_HEADERS})
    set_target_properties(pch_${kind} PROPERTIES AUTOMOC OFF KNUV_LIBRARIES "${arg_LIBRARIES}")
    _knuv_set_visibility(pch_${kind} ${kind})

    # GCC's precompiled headers differ from build to build; ccache compares this text instead.
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/CMakeFiles/pch_${kind}.dir/cmake_pch.hxx.gch.sum
        CONTENT "${arg_HEADERS} ${Qt5_VERSION} ${GTest_VERSION} ${CMAKE_CXX_COMPILER_VERSION}")
endfunction()

_knuv_add_kind(windowless HEADERS <QtCore> LIBRARIES Qt5::Core)
_knuv_add_kind(widgets HEADERS <QtWidgets> LIBRARIES Qt5::Widgets)
_knuv_add_kind(module HEADERS <QtWidgets> LIBRARIES Qt5::Widgets)
if(BUILD_TESTING)
    _knuv_add_kind(test HEADERS <QtWidgets> <QtTest> <gmock/gmock.h>
        LIBRARIES Qt5::Widgets Qt5::Test GTest::gmock)
    # QtTest looks at QT_NETWORK_LIB, which every test has; without it the header would go unused.
    target_link_libraries(pch_test PRIVATE Qt5::Network)
endif()

# Gives an existing target its sources, warnings, include roots, kind and dependencies.
function(_knuv_describe target kind)
    cmake_parse_arguments(arg "" "" "FOLDERS;SOURCES;DEPENDS" ${ARGN})
    target_sources(${target} PRIVATE ${arg_SOURCES})
    if(NOT arg_FOLDERS AND NOT arg_SOURCES)
        set(arg_FOLDERS ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    foreach(folder IN LISTS arg_FOLDERS)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.qrc)
        target_sources(${target} PRIVATE ${sources})
    endforeach()

    # CMake does not run moc again merely because a target has gained a file.
    get_target_property(sources ${target} SOURCES)
    if(NOT "${sources}" STREQUAL "${KNUV_SOURCES_${target}}")
        set(KNUV_SOURCES_${target} "${sources}" CACHE INTERNAL "")
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    endif()

    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-error=invalid-pch)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/host)
    if(kind MATCHES "^(module|test)$")
        target_include_directories(${target} PUBLIC
            ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/include)
    endif()

    get_target_property(libraries pch_${kind} KNUV_LIBRARIES)
    target_link_libraries(${target} PUBLIC ${arg_DEPENDS} ${libraries})
    target_precompile_headers(${target} REUSE_FROM pch_${kind})
    _knuv_set_visibility(${target} ${kind})
endfunction()

# knuv_component(NAME [FOLDERS ...] [DEPENDS ...]): the static library knuv_NAME, a layer of the
# module. The shared library is made of all of them; tests link them directly.
function(knuv_component name)
    add_library(knuv_${name} STATIC)
    _knuv_describe(knuv_${name} module ${ARGN})
    set_property(GLOBAL APPEND PROPERTY KNUV_COMPONENTS knuv_${name})
endfunction()

# knuv_host_library(NAME windowless|widgets [FOLDERS ...] [DEPENDS ...])
function(knuv_host_library name kind)
    add_library(${name} SHARED)
    set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "")
    _knuv_describe(${name} ${kind} ${ARGN})
endfunction()

# knuv_program(NAME windowless|widgets|module|test [FOLDERS ...] [DEPENDS ...])
function(knuv_program name kind)
    add_executable(${name})
    _knuv_describe(${name} ${kind} ${ARGN})
    if(CMAKE_CURRENT_SOURCE_DIR MATCHES "/host/[^/]+$")
        install(TARGETS ${name} DESTINATION bin)
    endif()
endfunction()

# What a run needs besides the libraries it links: programs, add-ons, pages, resources.
add_custom_target(knuv_runtime)
function(knuv_needed_at_run_time)
    add_dependencies(knuv_runtime ${ARGN})
endfunction()

# knuv_tests(LABEL [FOLDERS ...] [SOURCES ...] [DEPENDS ...] [SERIAL TEST...]): the program
# test_LABEL. CTest runs each of its tests in a process of its own. It always takes its own folder,
# or the FOLDERS named: SOURCES only adds to them, so that a shared fixture cannot leave it without
# tests. The SERIAL tests take something of the whole machine for a moment, such as every port of
# an address, and run while no other test does.
function(knuv_tests label)
    cmake_parse_arguments(arg "" "" "FOLDERS;SOURCES;DEPENDS;SERIAL" ${ARGN})
    if(NOT arg_FOLDERS)
        set(arg_FOLDERS ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    knuv_program(test_${label} test
        FOLDERS ${arg_FOLDERS} SOURCES ${arg_SOURCES} DEPENDS ${arg_DEPENDS})
    target_link_libraries(test_${label} PRIVATE test_support)
    add_dependencies(test_${label} knuv_runtime)
    set(filter)
    if(arg_SERIAL)
        list(JOIN arg_SERIAL ":" serial)
        set(filter TEST_FILTER "-${serial}")
    endif()
    gtest_discover_tests(test_${label}
        DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES ${filter}
        PROPERTIES LABELS ${label} TIMEOUT 180)
    foreach(test IN LISTS arg_SERIAL)
        add_test(NAME ${test} COMMAND test_${label} --gtest_filter=${test})
        set_tests_properties(${test} PROPERTIES LABELS ${label} TIMEOUT 180 RUN_SERIAL TRUE
            SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
    endforeach()
endfunction()

# knuv_resource_list(QRC PREFIX BASE FILES...): writes a resource list in which each file is known
# by PREFIX and its path below the folder BASE.
function(knuv_resource_list qrc prefix base)
    foreach(file IN LISTS ARGN)
        cmake_path(RELATIVE_PATH file BASE_DIRECTORY ${base} OUTPUT_VARIABLE alias)
        string(APPEND entries "<file alias=\"${alias}\">${file}</file>\n")
    endforeach()
    file(CONFIGURE OUTPUT ${qrc}
        CONTENT "<RCC><qresource prefix=\"${prefix}\">\n${entries}</qresource></RCC>\n")
endfunction()
