/*
 * Stores one chosen picture for the article on screen and then for the articles picked in a
 * search. DaImagen does the work for one article: it prepares the files, writes the picture
 * columns in a transaction of its own and puts the files in place after the commit.
 * AsignarImagenArticulos runs it once per article as a separate step, so an error in one article
 * goes to the error reporter, whose answer decides how to go on. Path and folder are passed by
 * reference, so a change made in one pass is seen by the next.
 */
#include "items/pictures/assign_pictures.h"

#include "database/db_dll.h"
#include "items/pictures/article_pictures.h"
#include "lookup/lookup_engine.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/error_reporter.h"
#include "session/replication.h"

namespace items::imagenes {

namespace {

using platform::text::Trim;
namespace ui = platform::ui;

// The article's row: its picture stored again, its columns written and
// committed, its files put in place, the row replicated. Raises the database's
// error with nothing of this article changed.
void DaImagen(std::string& carpeta, const std::string& ruta, const std::string& codigo) {
    auto& db = database::gDBPrincipal();
    const std::string clave = platform::suite::gUtilGeneral().AnchoFijo(codigo, 25);
    ado::Recordset rs;
    // Closes the recordset on every way out, including the early return and the rethrow below.
    struct Cierre {
        database::DB_Dll& db;
        ado::Recordset& rs;
        ~Cierre() { db.CierraRecordset(rs); }
    } cierre{db, rs};
    db.AbrirRecordset("SELECT * FROM QUENDARIL WHERE IDARTICULO = " + db.SQLValue(ado::Value(clave)).AsText(), rs,
                      std::nullopt, 2, 3, -1, true);
    if (rs.State() != ado::adStateOpen || rs.Eof()) return;

    MiniaturasPreparadas preparadas = PreparaMiniaturas(carpeta, ruta, Trim(codigo), 0, true);
    if (!preparadas.MensajeCopia.empty()) ui::MsgBox(preparadas.MensajeCopia, ui::vbOKOnly);
    if (preparadas.Listo) {
        rs("Imagen") = ado::Value(1);
        rs("desdetrigger") = ado::Value(1);
        rs("RutaImagen") = ado::Value(preparadas.Destino);
    }
    db.IniciaTransaccion();
    try {
        rs.Update();
        // The provider can leave errors in its collection without throwing; the first one is
        // raised here so that it takes the same rollback path.
        if (db.gCnn.GetErrors().Count() > 0) {
            const ado::Errors& e = db.gCnn.GetErrors();
            throw vb::Error(e[0].nativeError, e[0].description, e[0].source);
        }
        db.gCnn.CommitTrans();
    } catch (...) {
        // The errors are copied first because the cancel and the rollback use the same connection
        // and may change its collection; they are put back so the caller's handler still finds the
        // original cause.
        const ado::Errors errores = db.gCnn.GetErrors();
        vb::ResumeNext([&] { rs.CancelUpdate(); });
        db.DeshaceTransaccion();
        db.gCnn.GetErrors() = errores;
        throw;
    }
    preparadas.Aplica();
    session::ActualizaGEmpresas("QUENDARIL", 2, "'" + database::DB_Dll::DentroDeLiteral(clave) + "'");
}

}  // namespace

void AsignarImagenArticulos(std::string& RutaImagen, std::string& Carpeta, const std::string& Codigo) {
    if (Trim(RutaImagen).empty()) {
        ui::MsgBox("Debe seleccionar una imagen!", ui::vbInformation, "Aviso");
        return;
    }
    auto& db = database::gDBPrincipal();
    const auto informa = [&](const vb::ErrObject& e) -> vb::Resume {
        // Without this, errors left by one article would make the Count() check in DaImagen fail
        // the next one.
        db.gCnn.GetErrors().Clear();
        return session::RegistraError(e, 18, "AsignarImagenArticulos");
    };
    vb::Routine([&] {
        vb::RunStep([&] { DaImagen(Carpeta, RutaImagen, Trim(Codigo)); }, informa);

        auto& motor = lookup::gConsultas();
        motor.Checks = true;
        motor.CampoDevuelto = "idArticulo";
        std::string campo, donde;
        motor.ConsultaSearch("SELECT top 1000 idArticulo,Descripcion FROM QUENDARIL  with(nolock) ",
                             motor.CmpsDevueltos, "", campo, donde, "", false, "");
        if (!motor.Valores) return;
        // A copy, so the loop does not depend on the shared search engine while its steps run.
        const lookup::Coleccion elegidos = *motor.Valores;
        for (const std::string& valor : elegidos) {
            if (Trim(valor).empty()) continue;
            vb::RunStep(
                [&] {
                    RutaImagen = RutaEnDisco(RutaImagen);
                    DaImagen(Carpeta, RutaImagen, Trim(valor));
                },
                informa);
        }
        ui::MsgBox("Finalizado", ui::vbInformation, "Aviso");
    });
}

}  // namespace items::imagenes
