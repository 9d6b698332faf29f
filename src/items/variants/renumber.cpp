// frmArtTalles: the hidden repair of the size and colour catalogues and of
// the variant codes of the whole item view, behind an access code.
#include "items/variants/frm_art_talles_shared.h"
#include "items/variants/variant_renumber.h"
#include "platform/ui/operator.h"
#include "session/config_store.h"

namespace items::variantes {

namespace {

// The access code's setting and the code it has when nobody set it.
constexpr const char* kClaveRenumerar = "ClaveRenumerar";
constexpr const char* kClavePorDefecto = "KRUM@";

}  // namespace

void FrmArtTalles::CmdVelmoro_Click() {
    const std::string respuesta = ui::InputBox("clave", "no usar RENUMERAR", "");
    std::string clave = session::Cfg(kClaveRenumerar, "DATOS");
    if (Trim(clave).empty()) clave = kClavePorDefecto;
    if (respuesta.empty() || !IEquals(respuesta, clave)) {
        Aviso("CLAVE INCORRECTA", 0, "ATENCION");
        return;
    }
    Renumerar();
}

void FrmArtTalles::Renumerar() {
    mensaje("Inicia correccion", false);
    // The notice goes off however the run ends.
    struct Apaga {
        FrmArtTalles& w;
        ~Apaga() { w.mensaje("", true); }
    };
    std::string error;
    {
        const Apaga apaga{*this};
        error = RenumeraVariantes(pDescPadre, [this](const std::string& paso) { mensaje(paso, false); });
    }
    if (!error.empty()) Aviso(error, 16, "ATENCION");
}

}  // namespace items::variantes
