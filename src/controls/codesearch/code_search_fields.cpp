/*
 * Opens the search box over a field in answer to a key, and reads configuration values.
 * ConfigurarBusquedaCodigo is the entry: it drops tags that have no search and keys that do not
 * open it, asks BusquedaDisponible, and then either places and fills the box through Abrir or,
 * when it is already showing, just searches again with the field's text. Keys typed meanwhile are
 * held and released at the end. The two sp_Cfg functions are separate from this and fetch one
 * value by name through a stored procedure.
 */
#include "controls/codesearch/code_search_fields.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "controls/codesearch/code_search.h"
#include "controls/codesearch/tag.h"
#include "database/db_dll.h"
#include "platform/ado/command.h"
#include "platform/suite/util_general.h"
#include "platform/ui/held_keys.h"
#include "platform/ui/pending_events.h"
#include "platform/ui/twips.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/error_reporter.h"

namespace controls::codesearch {
namespace {

using platform::ui::PixelsToTwips;
using platform::text::IEquals;
using platform::text::Trim;

// In twips; the box is placed this far above the top of the field.
constexpr double kMargen = 20;

// Keys typed while the box opens. Its first opening connects and reads the
// configuration, which lets pending events through: a key that arrived then
// went into the field and a second opening, and the first opening then gave
// the box the field's text of before that key, which was lost ("YERBA" became
// "YRBA"). Held (platform::ui::TeclasRetenidas), the keys are given, in their
// order, to the control that has the focus once the box is open (or to the
// field when it does not open).

void Abrir(BusquedaCodigo& b, QLineEdit& campo, const std::string& tag, const std::string& modo) {
    // Any modo other than "0" and "1" leaves both at 0, the corner of the box's container.
    double left = 0, top = 0;
    vb::RunStepsResumeNext({
        [&] {
            if (modo == "0") {
                // The field's place in the coordinates of the box's container (the form).
                QWidget* base = b.parentWidget();
                // Goes through screen coordinates because the field may sit in a nested container
                // whose origin differs from that of the box's parent. A box without a parent uses
                // the field's window instead.
                const QPoint p = base ? base->mapFromGlobal(campo.mapToGlobal(QPoint(0, 0)))
                                      : campo.mapTo(campo.window(), QPoint(0, 0));
                left = PixelsToTwips(p.x());
                top = PixelsToTwips(p.y()) - kMargen;
            } else if (modo == "1") {
                // These are relative to the field's own parent, so this mode suits a field and a
                // box with the same parent.
                left = PixelsToTwips(campo.x());
                top = PixelsToTwips(campo.y()) - kMargen;
            }
        },
        [&] { b.SetSelStartInicial(campo.cursorPosition()); },
        [&] { b.MoverTwips(left, top); },
        [&] { b.SetAnchoTwips(AnchoBusqueda(PixelsToTwips(campo.width()), tag)); },
        [&] {
            // Kept from before the search runs; a later step writes it back into the field.
            b.CodigoAnt = campo.text().toStdString();
            b.CodigoNoConfirmado = b.CodigoAnt;
        },
        [&] { b.SetAltoTwips(10 * PixelsToTwips(campo.height())); },
        [&] {
            // Shown first, because a hidden widget does not take the focus at once. The text is
            // focused last and so ends up with it.
            b.show();
            b.raise();
            b.setFocus();
            b.TxtBusqueda->setFocus();
        },
        [&] {
            // Used only when the catalogue left no table name. A tag such as "FIS_ABC" loses its
            // first four characters and gives "ABC".
            if (b.Tabla().empty())
                b.SetTabla(platform::text::IContains(tag, "FIS_") ? tag.substr(std::min<size_t>(4, tag.size())) : tag);
        },
        [&] {
            // The box's text starts from this field's, never from what was
            // typed into it over another field (its search follows).
            const QSignalBlocker quieto(b.TxtBusqueda);
            // With signals blocked this does not start a search of its own; the next step sets
            // Buscar and searches once.
            b.TxtBusqueda->setText(campo.text());
        },
        [&] {
            b.Buscar = campo.text().toStdString();
            b.Busqueda();
        },
        [&] {
            // Puts back the text the field had on opening. Date fields are left as they are.
            if (!IEquals(tag, "FECHA")) campo.setText(QString::fromStdString(b.CodigoAnt));
        },
        [&] { b.show(); },
    });
}

}  // namespace

bool TagSinBusqueda(const std::string& tag) {
    const std::string t = Trim(tag);
    // These two names are compared without surrounding blanks, those in the list below with the
    // tag as given.
    if (IEquals(t, "TA_CODIGOSPOSTALES") || IEquals(t, "ZONA")) return true;
    for (const char* n : {"TormiralCAB", "CLASEPR", "VT_MAPINFO_CALLES", "MAPINFO_LOCALIDADES", "MAPINFO_LOCALIDADESCP",
                          "AP_COMPROBANTES", "NROPRCOSTO", "REC", "OT_E", "MA_CUENTASSUC"})
        if (IEquals(tag, n)) return true;
    return false;
}

// Codes outside these ranges, such as Tab (9) and Enter (13), return false, so moving through the
// fields does not open the box. 116 also falls within 96 to 122.
bool TeclaAbreBusqueda(int k) {
    return k == 116 || k == 32 || (k >= 48 && k <= 57) || (k >= 65 && k <= 90) || (k >= 96 && k <= 122) ||
           k == 46 || k == 8;
}

// In twips. A field of 5000 keeps its width; one of 2000 gets a box of 3900, or of 2295 when its
// tag is FECHA.
double AnchoBusqueda(double anchoCampo, const std::string& tag) {
    if (anchoCampo > 3900) return anchoCampo;
    return IEquals(tag, "FECHA") ? 2295 : 3900;
}

void ConfigurarBusquedaCodigo(BusquedaCodigo& b, QLineEdit& campo, int& keyCode, const std::string& modo) {
    // The tag may be changed below for the catalogue's sake, so the original is kept and put back
    // at the end.
    const std::string original = TagDe(campo);
    if (TagSinBusqueda(original)) return;
    // Created after the early return, so a field without a search never has its keys held.
    platform::ui::TeclasRetenidas teclas;
    vb::RunStepsResumeNext({
        [&] {
            if (IEquals(original, "Vt_TA_Cpte")) PonTag(campo, "V_TA_Cpte");
        },
        [&] {
            // Ends only this step; the tag is still restored and the keys released below.
            if (!TeclaAbreBusqueda(keyCode)) return;
            const std::string tag = TagDe(campo);
            if (!b.BusquedaDisponible(tag)) return;
            // Key 116 places and fills the box again even when it is showing; other keys then only
            // refresh the search.
            if (keyCode == 116 || b.isHidden()) {
                Abrir(b, campo, tag, modo);
            } else {
                b.Buscar = campo.text().toStdString();
                b.Busqueda();
            }
        },
    });
    // Stands outside the steps so that it also runs when one of them fails, and before the release
    // so that the held keys meet the field with its own tag.
    PonTag(campo, original);
    teclas.Suelta(campo);
}

// Returns Valor and leaves the second column in ValorAux. Error decides what a failure does: the
// ignore answer goes on with the next step, any other leaves the routine with an empty result.
std::string sp_Cfg(ado::Connection& conexion, const std::string& Campo, std::string& ValorAux,
                   std::initializer_list<const char*> Respaldos, const std::function<int(const vb::ErrObject&)>& Error) {
    std::string resultado;
    ado::Command cmd;
    ado::Recordset rs;
    const auto fin = vb::RunSteps(
        {
            [&] {
                cmd.SetActiveConnection(conexion);
                cmd.SetCommandType(ado::adCmdStoredProc);
                cmd.SetCommandText("sp1_getCfg");
                cmd.Parameters().push_back(ado::Command::CreateParameter("@Campo", ado::adChar, ado::adParamInput, 50, Campo));
            },
            [&] { platform::ui::DejaCorrerEventos(); },
            [&] { rs = cmd.Execute(); },
            [&] {
                if (rs.State() != ado::adStateOpen || rs.Eof()) {
                    // A missing row gives one blank and not an empty text, which also keeps the
                    // fallback below from applying.
                    resultado = " ";
                    ValorAux.clear();
                } else {
                    resultado = database::TextoNoNulo(rs("Valor"));
                    ValorAux = database::TextoNoNulo(rs("ValorAux"));
                }
            },
            [&] {
                // For the names in Respaldos an empty Valor is replaced by ValorAux, if that has
                // text; other names keep the empty value.
                for (const char* k : Respaldos)
                    if (IEquals(Campo, k) && resultado.empty() && !ValorAux.empty()) resultado = ValorAux;
            },
        },
        [&](const vb::ErrObject& e) { return Error(e) == vb::kAnswerIgnore ? vb::Resume::Next() : vb::Resume::Leave(); });
    // A run that was cut short gives an empty text even if Valor had already been read.
    return fin.completed ? resultado : std::string();
}

// The form for the main connection, with the names whose text may stand in ValorAux. Errors go to
// RegistraError, and its answer decides whether the reading goes on.
std::string sp_Cfg(const std::string& Campo, std::string& ValorAux) {
    return sp_Cfg(database::gDBPrincipal().gCnn, Campo, ValorAux,
                  {"Mensaje_Respuesta", "Mensaje_Recibido", "Mensaje_Bienvenida", "Mensaje_FueraHorario",
                   "Mensaje_ContactosIgnorados", "TEXTOCONEXION_DEFAULT", "TEXTOCONEXION_DEFAULT2"},
                  [](const vb::ErrObject& e) { return session::RegistraError(e, 18, std::string("sp_Cfg")); });
}

}  // namespace controls::codesearch
