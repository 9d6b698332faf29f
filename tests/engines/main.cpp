// Entry of the engines' test program: no application object at all, so that
// a test that reaches a widget, an event loop or anything else that needs one
// fails here.
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

#include "support/program_setup.h"

int main(int argc, char** argv) {
    const int codigo = testsupport::CorrePruebas(argc, argv);
    // Nothing of the tests may have made one behind the program's back.
    if (QCoreApplication::instance()) {
        std::fprintf(stderr, "a test made an application object\n");
        return 1;
    }
    return codigo;
}
