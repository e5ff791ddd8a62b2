# Precompiled headers: most of the time of a build goes into parsing Qt's headers again for every
# source file. Three precompiled headers serve the whole tree, each built once by its owner target and
# reused by the targets of the same kind (the Qt modules they use, and so Qt's macros, are the same):
#   core     Qt Core and Gui, owned by varnel_platform: the layers below the user interface
#   widgets  Qt Widgets besides, owned by varnel_tolvu_widgets: the user interface and the start-up
#   tests    QtTest besides, owned by varnel_test_support: the unit suites
# Each source still includes what it uses: the Windows check and a build with the option off compile
# without them.
option(VARNEL_PRECOMPILED_HEADERS "Precompile the Qt headers that most sources include" ON)

set(VARNEL_PCH_CORE_HEADERS
    <QByteArray> <QCoreApplication> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QJsonArray>
    <QJsonDocument> <QJsonObject> <QList> <QObject> <QRegularExpression> <QSet> <QString>
    <QStringList> <QTimer> <QVector> <QtGlobal> <algorithm> <functional> <memory> <optional> <vector>)
set(VARNEL_PCH_WIDGETS_HEADERS ${VARNEL_PCH_CORE_HEADERS}
    <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGuiApplication> <QHBoxLayout> <QLabel>
    <QLineEdit> <QMenu> <QPushButton> <QVBoxLayout> <QWidget>)
set(VARNEL_PCH_TESTS_HEADERS ${VARNEL_PCH_WIDGETS_HEADERS} <QSignalSpy> <QTemporaryDir> <QtTest>)

set(VARNEL_PCH_core_OWNER varnel_platform)
set(VARNEL_PCH_widgets_OWNER varnel_tolvu_widgets)
set(VARNEL_PCH_tests_OWNER varnel_test_support)

if(VARNEL_PRECOMPILED_HEADERS AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Without the time stamps of the headers in it, ccache can cache what uses a precompiled header.
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()

# Gives `target` the precompiled header of `kind` (core, widgets or tests): builds it when `target` is
# its owner, reuses the owner's otherwise.
function(varnel_precompile_headers target kind)
    if(NOT VARNEL_PRECOMPILED_HEADERS)
        return()
    endif()
    string(TOUPPER ${kind} upper)
    if(target STREQUAL VARNEL_PCH_${kind}_OWNER)
        target_precompile_headers(${target} PRIVATE ${VARNEL_PCH_${upper}_HEADERS})
    else()
        target_precompile_headers(${target} REUSE_FROM ${VARNEL_PCH_${kind}_OWNER})
    endif()
endfunction()
