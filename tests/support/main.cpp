// Test program entry: a QApplication (offscreen) so widget tests can run, and
// the C locale unless a test asks for another.
#include <QApplication>
#include <cstdlib>

#include "support/program_setup.h"

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    return testsupport::CorrePruebas(argc, argv);
}
