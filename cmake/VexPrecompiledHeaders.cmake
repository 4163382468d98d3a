# Precompiled headers for every target that includes Qt Widgets: the Qt and standard headers that
# nearly every form, control and test includes are parsed once per build instead of once per file.
#
# Two donor targets build the headers; every other target reuses the donor of its kind (test
# programs also get GoogleTest), so the whole build compiles two precompiled headers, not one per
# target. The sweep runs over the whole source tree after every folder is added, so a new library
# or test program gets them without a line of its own. Each file still compiles on its own:
# configure with -DVEX_PCH=OFF to build without them.

option(VEX_PCH "Use precompiled headers" ON)

set(VEX_PCH_QT_HEADERS
    <algorithm> <functional> <map> <memory> <optional> <stdexcept> <string> <vector>
    <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant> <QtCore/QList>
    <QtCore/QHash> <QtCore/QMap> <QtCore/QPointer> <QtCore/QDate> <QtCore/QDateTime>
    <QtCore/QCoreApplication> <QtGui/QAction> <QtGui/QKeyEvent> <QtWidgets/QWidget>
    <QtWidgets/QApplication> <QtWidgets/QLabel> <QtWidgets/QLineEdit> <QtWidgets/QComboBox>
    <QtWidgets/QBoxLayout> <QtWidgets/QToolButton> <QtWidgets/QPushButton>
    <QtWidgets/QCheckBox> <QtWidgets/QTableView> <QtWidgets/QPlainTextEdit> <QtWidgets/QFrame>
    <QtWidgets/QMenu>)
set(VEX_PCH_TEST_HEADERS ${VEX_PCH_QT_HEADERS} <gtest/gtest.h>)

# _vex_links_to(<target> <wanted> <out>): whether <target> links <wanted>, directly or through the
# targets it links.
function(_vex_links_to target wanted out)
    set(pending ${target})
    set(seen "")
    while(pending)
        list(POP_FRONT pending current)
        if(current IN_LIST seen OR NOT TARGET ${current})
            continue()
        endif()
        list(APPEND seen ${current})
        get_target_property(aliased ${current} ALIASED_TARGET)
        if(aliased)
            set(current ${aliased})
        endif()
        if(current STREQUAL wanted)
            set(${out} ON PARENT_SCOPE)
            return()
        endif()
        get_target_property(type ${current} TYPE)
        set(links "")
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(direct ${current} LINK_LIBRARIES)
            if(direct)
                list(APPEND links ${direct})
            endif()
        endif()
        get_target_property(iface ${current} INTERFACE_LINK_LIBRARIES)
        if(iface)
            list(APPEND links ${iface})
        endif()
        foreach(link ${links})
            # Generator expressions such as $<LINK_ONLY:x> wrap a plain target name.
            string(REGEX REPLACE "^\\$<[A-Z_]+:([^>]+)>$" "\\1" link "${link}")
            string(REGEX REPLACE "^\\$<LINK_LIBRARY:[A-Z_]+,([^>]+)>$" "\\1" link "${link}")
            if(TARGET ${link})
                list(APPEND pending ${link})
            endif()
        endforeach()
    endwhile()
    set(${out} OFF PARENT_SCOPE)
endfunction()

function(_vex_collect_targets dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub ${subdirs})
        _vex_collect_targets(${sub} more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(vex_precompile_headers)
    if(NOT VEX_PCH)
        return()
    endif()
    set(donor_source ${CMAKE_BINARY_DIR}/vex_pch_donor.cpp)
    file(CONFIGURE OUTPUT ${donor_source} CONTENT "// Builds the shared precompiled header.\n")

    add_library(vex_pch_qt STATIC ${donor_source})
    target_link_libraries(vex_pch_qt PRIVATE Qt6::Widgets)
    target_precompile_headers(vex_pch_qt PRIVATE ${VEX_PCH_QT_HEADERS})
    set(donors vex_pch_qt)
    if(TARGET GTest::gtest)
        add_library(vex_pch_test STATIC ${donor_source})
        target_link_libraries(vex_pch_test PRIVATE Qt6::Widgets GTest::gtest)
        target_precompile_headers(vex_pch_test PRIVATE ${VEX_PCH_TEST_HEADERS})
        list(APPEND donors vex_pch_test)
    endif()

    _vex_collect_targets(${CMAKE_SOURCE_DIR} targets)
    foreach(target ${targets})
        if(target IN_LIST donors)
            continue()
        endif()
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE|OBJECT_LIBRARY)$")
            continue()
        endif()
        get_target_property(sources ${target} SOURCES)
        if(NOT sources MATCHES "\\.cpp")
            continue()
        endif()
        _vex_links_to(${target} Qt6::Widgets with_widgets)
        if(NOT with_widgets)
            continue()
        endif()
        _vex_links_to(${target} GTest::gtest with_gtest)
        if(with_gtest AND TARGET vex_pch_test)
            target_precompile_headers(${target} REUSE_FROM vex_pch_test)
        else()
            target_precompile_headers(${target} REUSE_FROM vex_pch_qt)
        endif()
    endforeach()
endfunction()
