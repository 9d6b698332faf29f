// What every test program does at its start besides making (or not) an
// application object: its own folder as the working one, the station's
// folders in a temporary place, the C locale, a worker's run when asked for
// one, then the tests.
#pragma once

namespace testsupport {

int CorrePruebas(int argc, char** argv);

}  // namespace testsupport
