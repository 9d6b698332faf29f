// Test program entry: a QApplication (offscreen) so widget tests can run, and
// the C locale unless a test asks for another.
#include <QApplication>
#include <QThreadPool>
#include <cstdlib>

#include "support/program_setup.h"

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    // Qt's raster engine splits every fill taller than about a hundred lines
    // over the global thread pool. The tests paint their windows after each
    // key, and the wake-ups of a full pool cost more than the fills: one
    // thread does them.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    return testsupport::CorrePruebas(argc, argv);
}
