// The field check's error handling for branches that trap step by step.
#pragma once

#include "platform/vb/resume.h"

namespace items::ventana {

// The error step of the field check as a handler for vb::RunStep: the
// utility library's error dialog; 4 runs the step again, 5 goes on after it,
// any other answer leaves the branch (the field check then fails).
vb::ErrorHandler ManejadorCampoValida();

}  // namespace items::ventana
