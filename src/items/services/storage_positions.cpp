// BuscaPosicionArticulo.
#include "items/services/storage_positions.h"

#include "database/db_dll.h"
#include "items/services/family_levels.h"
#include "platform/suite/util_general.h"
#include "platform/vb/resume.h"
#include "session/statement_builder.h"
#include "platform/util/text.h"

namespace items {
namespace {

using database::gDBPrincipal;
using platform::suite::gUtilGeneral;

}  // namespace

// Runs the criteria from the most specific to the most general and appends what each one finds, so
// the order of the calls is the order of preference in Posiciones. The free positions are a
// fallback for when the criteria added nothing.
void BuscaPosicionArticulo(const std::string& Articulo, std::string& Deposito, std::vector<std::string>& Posiciones,
                           const std::string& PosicionExcluida) {
    auto& db = gDBPrincipal();
    // The closing empty text is there from the start. The insertion in agrega goes just before it
    // and needs the list not to be empty.
    Posiciones.assign(1, std::string());
    const vb::ErrorHandler dialogo = [](const vb::ErrObject& e) {
        return vb::Resume(gUtilGeneral().DialogoError(e, {}, "Abrir Recordset"));
    };
    auto paso = [&](const vb::Step& s) { vb::RunStep(s, dialogo); };

    bool encontrado = false;
    auto agrega = [&](const std::string& p) {
        // A position that meets several criteria appears once, at the place the first of them gave
        // it.
        if (session::BuscaEnArreglo(Posiciones, p, 0) >= 0 || p == PosicionExcluida) return false;
        Posiciones.insert(Posiciones.end() - 1, p);
        return true;
    };
    // The positions of one criterion, in filling order.
    auto criterio = [&](const std::string& condicion) {
        ado::Recordset rs;
        paso([&] {
            db.AbrirRecordset("SELECT ma_posiciones.idposicion FROM ma_posiciones where " + condicion +
                                  "  AND ma_posiciones.idDeposito = " + gDBPrincipal().SQLTexto(Deposito) +
                                  " order by ma_posiciones.ordeningreso, ma_posiciones.idposicion",
                              rs);
        });
        paso([&] {
            // Only a position really added counts as found. If the excluded position is the only
            // one assigned, the free positions are still offered.
            for (; !rs.Eof(); rs.MoveNext())
                if (agrega(gUtilGeneral().ValorNoNulo(rs("IdPosicion")).AsText())) encontrado = true;
        });
        db.CierraRecordset(rs);
    };

    vb::Routine([&] {
        if (platform::text::Trim(Deposito).empty()) {
            paso([&] {
                ado::Recordset rs;
                // No order is given, so with several deposits the database decides which one is
                // taken.
                db.AbrirRecordset("select top 1 * from ma_posiciones ", rs);
                if (!rs.Eof()) Deposito = gUtilGeneral().ValorNoNulo(rs("IdDeposito")).AsText();
                db.CierraRecordset(rs);
            });
        }
        // Must come before the first criterion, since criterio reads Deposito by reference for its
        // filter. If the table had no row, a blank deposit is padded all the same.
        Deposito = gUtilGeneral().AnchoFijo(Deposito, 4);

        ado::Recordset art;
        bool existe = false;
        paso([&] {
            existe = db.ExisteEnTabla("Quendaril", platform::text::Trim(Articulo), "IdArticulo", &art, 8, {}, true);
        });
        // For an unknown article the list keeps its single empty text, but Deposito has already
        // been filled in and padded for the caller.
        if (!existe) return;
        // Family, type and rubro are trimmed because their criteria compare against trimmed
        // columns; the article code is instead set to width 25 and compared with the column as
        // stored.
        auto campo = [&](const char* c) { return platform::text::Trim(gUtilGeneral().ValorNoNulo(art(c)).AsText()); };
        std::string codigo, familia, tipo, rubro;
        paso([&] {
            codigo = gUtilGeneral().AnchoFijo(gUtilGeneral().ValorNoNulo(art("IdArticulo")).AsText(), 25);
            familia = campo("IdFamilia");
            tipo = campo("IdTipo");
            rubro = campo("IdRubro");
        });

        criterio("ma_posiciones.IdArticulo = " + gDBPrincipal().SQLTexto(codigo));
        criterio(" ltrim(rtrim(ma_posiciones.IdFamilia)) = " + gDBPrincipal().SQLTexto(familia));
        paso([&] {
            LeeNivelesFamilia();
            AcumulaNivelesFamilia();
        });
        std::string padre = FamiliaPadre(familia);
        // A parent is always shorter than its code; the climb ends.
        while (!padre.empty() && padre.size() < familia.size()) {
            criterio("  ltrim(rtrim(ma_posiciones.IdFamilia)) = " + gDBPrincipal().SQLTexto(padre));
            // The parent becomes the current family so that the length test measures the next
            // step. If 010203 has parent 0102 and that has 01, the queries ask for 0102 and then
            // 01.
            familia = padre;
            padre = FamiliaPadre(padre);
        }
        criterio(" ltrim(rtrim(ma_posiciones.IdTipo)) = " + gDBPrincipal().SQLTexto(tipo));
        criterio(" ltrim(rtrim(ma_posiciones.IdRubro))= " + gDBPrincipal().SQLTexto(rubro));

        if (!encontrado) {
            ado::Recordset rs;
            paso([&] {
                // Free means that article, type, rubro and family are all null; a position
                // assigned to something else is therefore not offered, nor is one with TITULO
                // other than 0.
                db.AbrirRecordset(" SELECT iddeposito,idposicion, idunidad ,capacidad  FROM  ma_posiciones where "
                                  " idDeposito = " +
                                      gDBPrincipal().SQLTexto(Deposito) +
                                      " and idarticulo is null and idtipo is null and idrubro is null and idfamilia "
                                      "is null AND MA_POSICIONES.TITULO=0 order by ordeningreso, idposicion ",
                                  rs);
            });
            paso([&] {
                // Going through agrega keeps the excluded position out of the fallback too.
                for (; !rs.Eof(); rs.MoveNext()) agrega(gUtilGeneral().ValorNoNulo(rs("IdPosicion")).AsText());
            });
            db.CierraRecordset(rs);
        }
    });
}

}  // namespace items
