// The test program's QApplication (made by the test main; made here when a
// test runs without it).
#pragma once

#include <QApplication>

namespace testsupport {

inline QApplication& App() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
    static int argc = 1;
    static char name[] = "quendaril";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

}  // namespace testsupport
