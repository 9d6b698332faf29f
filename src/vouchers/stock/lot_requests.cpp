// The voucher class's requests for a line's series, lots and positions: each
// fills one of the lot dialogs, shows it (or lets it accept unseen), reads its
// lists back and releases it.
#include <QLabel>

#include <functional>
#include <memory>

#include "platform/suite/util_general.h"
#include "platform/ui/cell_table.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"
#include "vouchers/cmn_cptes.h"
#include "vouchers/stock/dialogs/frm_carga_lotes_y_series.h"
#include "vouchers/stock/dialogs/frm_lote_y_posicion.h"
#include "vouchers/stock/error_box.h"
#include "vouchers/stock/lot_lists.h"

namespace vouchers {

using platform::text::IEquals;
using platform::text::Trim;

namespace {

constexpr int kColLotes = 24;
// CuentaLotesEnGrilla reads this column as the quantities that go with the lots of column 24,
// element by element.
constexpr int kColSeries = 25;

// The list a second list joins: without its opening bar when there is text already.
void AgregaLista(std::string& destino, const std::string& lista) {
    // An empty list has no first character to drop, so it is left out before the substr.
    if (lista.empty()) return;
    // The first character is dropped unseen, so a list must open with its bar: "|A|" joined by
    // "|B|" gives "|A|B|".
    destino += destino.empty() ? lista : lista.substr(1);
}

// The gathered lots and quantities less each previous element of the line:
// the first pair of equal element and quantity goes.
void QuitaAnteriores(std::string& lotes, std::string& cantidades, std::string lotesAnt, std::string cantidadesAnt) {
    std::vector<std::string> L, C, LA, CA;
    stock::DescomponeSerieLote(lotes, L);
    stock::DescomponeSerieLote(cantidades, C);
    stock::DescomponeSerieLote(lotesAnt, LA);
    stock::DescomponeSerieLote(cantidadesAnt, CA);
    // A quantity list shorter than its lot list reads as empty from its end on, which keeps the
    // comparison within bounds.
    const auto en = [](const std::vector<std::string>& v, size_t i) {
        return i < v.size() ? Trim(v[i]) : std::string();
    };
    // A flag for each gathered element makes one previous element remove one match at most. Lots
    // "|A|B|A|" with quantities "|2|1|2|", less a previous A of 2, leave "|B|A|" and "|1|2|".
    std::vector<bool> quitado(L.size(), false);
    for (size_t j = 0; j + 1 < LA.size(); ++j) {
        for (size_t i = 0; i + 1 < L.size(); ++i) {
            // Quantities are compared as text, so 2 and 2.0 do not match and such an element
            // stays.
            if (quitado[i] || !IEquals(Trim(L[i]), Trim(LA[j])) || !IEquals(en(C, i), en(CA, j))) continue;
            quitado[i] = true;
            break;
        }
    }
    std::string nuevosL, nuevosC;
    for (size_t i = 0; i + 1 < L.size(); ++i) {
        if (quitado[i]) continue;
        nuevosL += L[i] + "|";
        // A missing quantity is written as an empty element, so the rebuilt lists keep the same
        // number of elements and still pair by position.
        nuevosC += (i < C.size() ? C[i] : std::string()) + "|";
    }
    // With nothing left the result is "", the form of an empty list, and not a lone bar.
    lotes = nuevosL.empty() ? std::string() : "|" + nuevosL;
    cantidades = nuevosC.empty() ? std::string() : "|" + nuevosC;
}

// The course of a line's request through one of the lot dialogs: for a zero
// quantity nothing is asked and both lists come back empty; otherwise the
// dialog gets the article, the lots asked before and what `prepara` sets, is
// loaded, shown under the article's code, and hands back its own list
// (`lista`) and its lots, trimmed. Errors go to the error box as `rutina`'s.
template <class Dialogo>
void PideListas(const char* rutina, double cantidad, const std::string& articulo, const std::string& lotesAnteriores,
                std::string Dialogo::*lista, std::string& listaNueva, std::string& lotesNuevos,
                const std::function<void(Dialogo&)>& prepara) {
    // The dialog is held outside the steps because each of them uses it; it is destroyed when the
    // function returns, after its lists have been copied out.
    std::unique_ptr<Dialogo> frm;
    vb::RunSteps(
        {
            [&] {
                // This test stands before the dialog is created. The exit skips the remaining
                // steps, so the cleared lists are what the caller gets.
                if (cantidad != 0) return;
                listaNueva.clear();
                lotesNuevos.clear();
                throw vb::ExitRoutine();
            },
            [&] {
                frm = std::make_unique<Dialogo>();
                // The caller's settings go in before CargaDatos, so anything the loading depends
                // on belongs in `prepara`. The article and previous lots are set after it and
                // replace any values it gave them.
                prepara(*frm);
                frm->Articulo = articulo;
                frm->LotesAnteriores = lotesAnteriores;
            },
            [&] { frm->CargaDatos(); },
            [&] { frm->lblArticulo->setText(QString::fromStdString(articulo)); },
            [&] { frm->Mostrar(); },
            [&] {
                // The member pointer picks the list that differs between dialogs: Series for one,
                // Posiciones for the other. Both dialogs give their lots through Lotes.
                listaNueva = Trim((*frm).*lista);
                lotesNuevos = Trim(frm->Lotes);
            },
        },
        AlCuadroDeErrores(rutina));
}

}  // namespace

void ClsCmnCptes::PideSerieLote(std::string& Articulo, double& Cantidad, std::string& SerieAnt, std::string& LoteAnt,
                                std::string& SerieNvo, std::string& LoteNvo, bool& Serie, bool& Lote, bool& Talle) {
    // SerieNvo and LoteNvo are written by PideListas; the lambda just carries the inputs this
    // dialog has beyond the common ones. Cantidad is not read back, unlike in
    // PideSerieLote_Salidas.
    PideListas<FrmCargaLotesySeries>("PideSerieLote", Cantidad, Articulo, LoteAnt, &FrmCargaLotesySeries::Series,
                                     SerieNvo, LoteNvo, [&](FrmCargaLotesySeries& frm) {
                                         frm.Cantidad = Cantidad;
                                         frm.EsSerie = Serie;
                                         frm.EsLote = Lote;
                                         frm.EsTalle = Talle;
                                         frm.SeriesAnteriores = SerieAnt;
                                     });
}

void ClsCmnCptes::CuentaLotesEnGrilla(const platform::ui::GrillaCeldas& Grilla, std::string& Articulo,
                                      std::string& LotesEnGrid, std::string& CantidadesEnGrid) {
    LotesEnGrid.clear();
    CantidadesEnGrid.clear();
    // Row 0 is not read. Each other row of the article counts, including the line being asked
    // about, so a caller that wants just the other lines must take that one out itself. Since
    // empty cells add nothing, the two results pair by position only when each row fills both
    // columns with equally long lists.
    for (int r = 1; r < Grilla.Rows(); ++r) {
        if (!IEquals(Grilla.TextMatrix(r, 0), Articulo)) continue;
        AgregaLista(LotesEnGrid, Grilla.TextMatrix(r, kColLotes));
        AgregaLista(CantidadesEnGrid, Grilla.TextMatrix(r, kColSeries));
    }
}

void ClsCmnCptes::PideSerieLote_Salidas(const platform::ui::GrillaCeldas& Grilla, std::string& Articulo,
                                        std::string& Descripcion, double& Cantidad, std::string& SeriesLoteAnt,
                                        std::string& CantidadANT, std::string& SeriesLoteNvo,
                                        std::string& CantidadesNvo, bool& Lote, bool& Serie, bool& Talle,
                                        std::string& Deposito, bool& MostrarForm) {
    std::unique_ptr<FrmCargaLotesySeries> frm;
    vb::RunSteps(
        {
            [&] {
                // The default is written into the caller's Deposito, and this happens even when
                // the quantity is zero, because it comes before that test.
                if (Deposito.empty()) Deposito = session::Cfg("DepositoDefault", "DATOS");
            },
            [&] {
                // For a zero quantity the new lists keep what the caller had in them; PideListas
                // clears them instead.
                if (Cantidad == 0) throw vb::ExitRoutine();
            },
            [&] {
                frm = std::make_unique<FrmCargaLotesySeries>();
                frm->Cantidad = Cantidad;
                frm->Articulo = Articulo;
                frm->EsConsultaDeSerieLote = true;
                frm->EsLote = Lote;
                frm->EsSerie = Serie;
                frm->EsTalle = Talle;
                frm->Deposito = platform::suite::AnchoFijo(Trim(Deposito), 4);
                // Lotes and Series serve both ways: they carry the line's previous lots and
                // quantities in, and the chosen ones are read from the same two fields at the end.
                frm->Lotes = SeriesLoteAnt;
                frm->Series = CantidadANT;
            },
            [&] {
                std::string lotes, cantidades;
                // The gathered lists include this line's own row. Its previous elements are
                // removed next, so that the dialog sees as existing just what remains on the
                // article's rows.
                CuentaLotesEnGrilla(Grilla, Articulo, lotes, cantidades);
                // What this line held is not taken by the others.
                QuitaAnteriores(lotes, cantidades, SeriesLoteAnt, CantidadANT);
                frm->LotesExistentes = lotes;
                frm->SeriesExistentes = cantidades;
            },
            [&] {
                // Loading comes after the existing lots are set and before the dialog is shown or
                // accepted, so both ways of finishing work on loaded data.
                frm->CargaDatos();
                frm->lblArticulo->setText(QString::fromStdString(Articulo + " - " + Descripcion));
                frm->MostrarForm = MostrarForm;
            },
            [&] {
                // Without the form, its accept handler is called directly, and the results are
                // read from the same fields as after a shown dialog.
                if (MostrarForm)
                    frm->Mostrar();
                else
                    frm->CmdAceptar_Click();
            },
            [&] {
                SeriesLoteNvo = frm->Lotes;
                CantidadesNvo = frm->Series;
                // The quantity also comes back from the dialog, so the caller's value may differ
                // after the call. The lists are taken as they stand, without the trimming
                // PideListas does.
                Cantidad = frm->Cantidad;
            },
        },
        AlCuadroDeErrores("PideSerieLote_Salidas"));
}

void ClsCmnCptes::PidePosicionLote(std::string& Articulo, std::string& IdUnidad, double& Cantidad,
                                   std::string& Deposito, std::string& PosicionAnt, std::string& LoteAnt,
                                   std::string& PosicionNVO, std::string& LoteNvo, bool& Posicion, bool& Lote) {
    PideListas<FrmLoteyPosicion>("PidePosicionLote", Cantidad, Articulo, LoteAnt, &FrmLoteyPosicion::Posiciones,
                                 PosicionNVO, LoteNvo, [&](FrmLoteyPosicion& frm) {
                                     frm.Cantidad1 = Cantidad;
                                     // Either previous list is enough to set this flag; a line
                                     // asked for the first time, with both empty, leaves it false.
                                     frm.EsConsultaDePosicionLote = !PosicionAnt.empty() || !LoteAnt.empty();
                                     frm.EsPosicion = Posicion;
                                     frm.EsLote = Lote;
                                     frm.IUNIDAD = IdUnidad;
                                     frm.Deposito = Deposito;
                                     frm.PosicionesAnteriores = PosicionAnt;
                                 });
}

}  // namespace vouchers
