# knuvcloudmodule::knuvcloudmodule   the module
# knuvcloudmodule::host              the stand-in host, for a program that is not the suite
include(CMakeFindDependencyMacro)
find_dependency(Qt5 5.15 COMPONENTS Widgets)

function(_knuvcloudmodule_import target library)
    if(TARGET ${target})
        return()
    endif()
    get_filename_component(prefix ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../../.. ABSOLUTE)
    add_library(${target} SHARED IMPORTED)
    set_target_properties(${target} PROPERTIES
        IMPORTED_LOCATION ${prefix}/lib/lib${library}.so
        INTERFACE_COMPILE_FEATURES cxx_std_17
        INTERFACE_INCLUDE_DIRECTORIES ${prefix}/include
        INTERFACE_LINK_LIBRARIES Qt5::Widgets)
endfunction()

_knuvcloudmodule_import(knuvcloudmodule::knuvcloudmodule knuvcloudmodule)
_knuvcloudmodule_import(knuvcloudmodule::host ozmlite_web)
