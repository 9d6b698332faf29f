// The quick-creation window the item windows open (their "CARGARAPIDA" and
// the check of a long new code).
#pragma once

#include "items/quickcreate/window/frm_art_alta.h"

namespace items::quickcreate {
using FrmArtAlta = altarapida::FrmArtAlta;
}
