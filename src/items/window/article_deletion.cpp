/*
 * Deletes an article with its variants once nothing else uses them, and handles what follows from
 * success or failure. BorraArticulo works inside the caller's transaction and returns the deleted
 * codes, which ReplicaBaja and BorraImagenesDeLaBaja take after the commit, when the rows can no
 * longer be read. On failure it throws PasoFallido, which ExplicaFalloBaja turns into a message
 * after the rollback.
 */
#include "items/window/article_deletion.h"

#include <QCheckBox>

#include <optional>

#include "database/db_dll.h"
#include "items/pictures/article_pictures.h"
#include "items/services/article_rows.h"
#include "items/variants/propagation.h"
#include "items/variants/variant_removal.h"
#include "items/window/field_map.h"
#include "items/window/item_window_base.h"
#include "items/window/window_variant.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "session/broadcast.h"
#include "session/config_store.h"
#include "session/replication.h"

namespace items::ventana::grabacion {

namespace ui = platform::ui;
using database::gDBPrincipal;

// Sets the program's own refusal apart from another failed step that happens to carry the same
// number.
const char* const kOrigenArticuloEnUso = "BorraArticulo";

namespace {

// SQL Server's native number for a statement that conflicts with a constraint, such as a reference
// from another table. The program's own refusal uses it too, so one branch of ExplicaFalloBaja
// serves both.
constexpr long kReferencia = 547;

// The suspended check box's caption as the window shows it.
std::string LeyendaSuspendido(const FrmArticulosBase& w) {
    // The ampersand only marks the shortcut key and would look odd in a message. Without such a
    // check box the caption comes from the field map.
    if (const QCheckBox* c = w.Check("Suspendido")) return c->text().remove('&').toStdString();
    for (const CheckMapa& c : MapaChecks())
        if (std::string(c.dataField) == "Suspendido") return c.leyenda;
    return {};
}

// The article and its variants, or nullopt when they cannot be read.
std::optional<std::vector<std::string>> CodigosDeLaBaja(const std::string& codigo) {
    const std::optional<std::vector<std::string>> variantes = variantes::VariantesDeArticulo(codigo);
    if (!variantes) return std::nullopt;
    // The article's code always comes first, so a size above 1 means that there are variants.
    std::vector<std::string> codigos{codigo};
    codigos.insert(codigos.end(), variantes->begin(), variantes->end());
    return codigos;
}

// The refusal for the article as the database holds it now, read outside a
// transaction (after a refusal by the database itself); without the counts
// when they cannot be read.
std::string MensajeArticuloEnUsoAhora(const FrmArticulosBase& w, const std::string& codigo) {
    auto& db = gDBPrincipal();
    db.gCnn.GetErrors().Clear();
    std::optional<std::vector<std::string>> codigos = CodigosDeLaBaja(codigo);
    std::optional<std::vector<UsoDeArticulo>> usos;
    // The last argument is false here and true in BorraArticulo: this count only feeds a message,
    // with no deletion to follow, so no rows need to stay locked.
    if (codigos) usos = UsosDeArticulo(*codigos, session::CfgSi("PROCEDENCIACOMOID"), false);
    db.gCnn.GetErrors().Clear();
    return MensajeArticuloEnUso(codigo, usos.value_or(std::vector<UsoDeArticulo>{}), codigos && codigos->size() > 1,
                                LeyendaSuspendido(w));
}

}  // namespace

std::vector<std::string> BorraArticulo(const FrmArticulosBase& w, const std::string& codigo) {
    // The codes are collected before the first delete, because afterwards the variants could no
    // longer be listed.
    const std::optional<std::vector<std::string>> codigos = CodigosDeLaBaja(codigo);
    if (!codigos) throw PasoFallido{ErrorDeLaConexion("SELECT Quendaril"), {}};
    // The rows counted stay locked, so no new use can slip in between this check and the deletes.
    const std::optional<std::vector<UsoDeArticulo>> usos =
        UsosDeArticulo(*codigos, session::CfgSi("PROCEDENCIACOMOID"), true);
    if (!usos) throw PasoFallido{ErrorDeLaConexion("SELECT COUNT(*)"), {}};
    if (!usos->empty())
        throw PasoFallido{{kReferencia, MensajeArticuloEnUso(codigo, *usos, codigos->size() > 1, LeyendaSuspendido(w)),
                           kOrigenArticuloEnUso},
                          {}};
    for (const std::string& s : SentenciasBorraArticulo(codigo)) Ejecuta(s);
    // This call reports failure through its result, so it is turned into the same exception as the
    // other steps.
    if (!variantes::ActualizaTalleColor(codigo, false, true))
        throw PasoFallido{ErrorDeLaConexion("ActualizaTalleColor"), {}};
    return *codigos;
}

Resultado ExplicaFalloBaja(FrmArticulosBase& w, const PasoFallido& f, const std::string& codigo) {
    auto& db = gDBPrincipal();
    // A reference to the live list: what is needed from it has to be copied before the list is
    // cleared.
    const ado::Errors& errores = db.gCnn.GetErrors();
    const bool delMotor = errores.Count() > 0;
    const long nativo = delMotor ? errores[0].nativeError : f.error.Number;
    // Errors on the connection take precedence over the step's. Without them, 547 counts as a
    // refusal only when the source is this deletion's own.
    if (nativo == kReferencia && (delMotor || f.error.Source == kOrigenArticuloEnUso)) {
        // After the database's own refusal the uses are counted afresh, as the step holds no
        // wording of the program. That call clears the error list, so `errores` is of no use after
        // it.
        const std::string texto = delMotor ? MensajeArticuloEnUsoAhora(w, codigo) : f.error.Description;
        db.gCnn.GetErrors().Clear();
        ui::MsgBox(texto, ui::vbOKOnly + ui::vbExclamation, w.Variante().comandos.tituloBorrar);
        return Resultado::Fallo;
    }
    const std::string texto = delMotor ? errores[0].description : f.error.Description;
    db.gCnn.GetErrors().Clear();
    ui::MsgBox(texto, ui::vbOKOnly);
    return Resultado::Fallo;
}

void ReplicaBaja(const std::vector<std::string>& codigos) {
    for (const std::string& codigo : codigos) {
        const std::string literal = database::DB_Dll::DentroDeLiteral(codigo);
        // Collects the deletes of one code's tables marked ConElArticulo until the loop reaches
        // Quendaril, where they are sent ahead of the item row's own deletion. The order of
        // TablasPropiasDeArticulo therefore matters: such a table placed after Quendaril would not
        // be sent.
        std::string script;
        for (const TablaPropia& t : TablasPropiasDeArticulo()) {
            if (t.replica == ReplicaDeBaja::ConElArticulo) script += "\r" + SentenciaBorraFilas(t, codigo);
            if (t.replica != ReplicaDeBaja::PorTabla) continue;
            if (std::string(t.tabla) == "Quendaril") {
                if (!script.empty()) session::ActualizaPuntosDeVenta("Quendaril", "BEGIN TRANSACTION" + script);
                session::ActualizaGEmpresas("Quendaril", 3, "'" + literal + "'");
                continue;
            }
            // The rows are matched by the table's first listed column alone.
            session::ActualizaGEmpresas(t.tabla, 3, "", "", "", "", "", "", std::string(t.columnas.front()) + " = '" +
                                                                               literal + "'");
        }
    }
}

void BorraImagenesDeLaBaja(const std::string& carpeta, const std::vector<std::string>& codigos) {
    // Variant codes come as the table stores them and may carry trailing blanks, which must not
    // reach the picture's name.
    for (const std::string& codigo : codigos)
        imagenes::BorrarImagenesArticulo(carpeta, platform::text::Trim(codigo), 0);
}

}  // namespace items::ventana::grabacion
