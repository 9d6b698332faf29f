// The control-totals grid: one row per visible tab of the voucher window and,
// under the articles, their quantities by rubro, article type or code.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "database/db_dll.h"
#include "platform/suite/numbers.h"
#include "platform/suite/util_general.h"
#include "platform/ui/cell_table.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"
#include "session/formatting.h"
#include "vouchers/cmn_cptes.h"
#include "vouchers/numbering/stock_helpers.h"

namespace vouchers {

namespace {

using platform::text::HashSinCaso;
using platform::text::IgualSinCaso;
using platform::text::Trim;
using platform::ui::GrillaCeldas;
using numeracion::gItemsContados;

// Colour values hold blue in the high byte and red in the low one, the reverse of web notation:
// 0xFF0000 is therefore blue, and 0xC0FFFF has full red and green.
constexpr long kResumen = 0xC0FFFF;  // pale yellow
constexpr long kGrupo = 0xC0E0FF;    // pale orange
constexpr long kCierre = 0xFF0000;   // blue

// Group quantities are kept as this text and read back with ConvierteDoble to add the next line,
// so both must agree on the decimal separator.
std::string Numero(double n) {
    return platform::suite::TextoRegional(ado::Value(n), database::DB_Dll::SeparadorDecimalRegional());
}

}  // namespace

// Fills MSFlexGrid4 from top to bottom, one step per tab, skipping hidden tabs. The last row is
// always the blank one being written; closing it paints it and appends the next. AbiertoPorRubro
// wins if both flags are set.
void ClsCmnCptes::TotalizadorControl(const GrillaCeldas& MSFlexGrid1, const GrillaCeldas& MSFlexGrid2,
                                     const GrillaCeldas& MSFlexGrid3, GrillaCeldas& MSFlexGrid4,
                                     const PestanasLineas& SSTab1, bool AbiertoPorRubro, bool AbiertoPorTipo) {
    auto& util = platform::suite::gUtilGeneral();
    auto& db = database::gDBPrincipal();
    // Each task line's time reads the hour separator: one read for the lot.
    const session::ConfiguracionRetenida configuracion;
    // Worked out anew on each call because the grid grows. After the reset to two rows the first
    // row written is 1, leaving row 0 alone.
    auto fila = [&] { return MSFlexGrid4.Rows() - 1; };
    // Paint before adding the row: fila() means the last row, so the other order would colour the
    // new blank one.
    auto cierra = [&](long color) {
        PintarFila(fila(), MSFlexGrid4, color);
        MSFlexGrid4.SetRows(MSFlexGrid4.Rows() + 1);
    };
    // Tabs 0, 1 and 2 are taken by position, so SSTab1 needs at least three entries.
    auto caption = [&](int tab) { return SSTab1[static_cast<size_t>(tab)].titulo; };
    auto visible = [&](int tab) { return SSTab1[static_cast<size_t>(tab)].visible; };

    // These outlive the articles step because the group step after it reads them.
    bool hayLineas = false;
    bool hayClaveVacia = false;
    std::string tabla, clave;
    vb::RunSteps(
        {
            [&] { MSFlexGrid4.SetRows(2); },
            // Tasks: each line's time split into hours and minutes; the
            // minutes carry into hours in the total.
            [&] {
                if (!visible(0)) return;
                long horas = 0, minutos = 0;
                int32_t lineas = 0;
                for (int r = 1; r < MSFlexGrid1.Rows(); ++r) {
                    if (Trim(MSFlexGrid1.TextMatrix(r, 0)).empty()) continue;
                    const double m = session::TextoHoraAMinutos(MSFlexGrid1.TextMatrix(r, 2), "HHHH", "MM", true);
                    long h = 0, resto = 0;
                    session::MinutosATextoHora(ado::Value(m), h, resto, false);
                    horas += h;
                    minutos += resto;
                    ++lineas;
                }
                // The carry must come before the remainder is taken. Lines of 1:50 and 2:40 add up
                // to 3 hours and 90 minutes, which become 4 and 30.
                horas += minutos / 60;
                minutos %= 60;
                MSFlexGrid4.SetTextMatrix(fila(), 0, caption(0));
                MSFlexGrid4.SetTextMatrix(fila(), 1, std::to_string(lineas));
                MSFlexGrid4.SetTextMatrix(fila(), 2, std::to_string(horas) + ":" + std::to_string(minutos));
                cierra(kResumen);
            },
            // Articles: the summary row and the quantities by group.
            [&] {
                if (!visible(1)) return;
                // The shared list restarts with one empty entry at index 0, the slot where lines
                // without a key are added up.
                gItemsContados.assign(1, session::ParCampoValor{});
                // With neither flag set, lines are grouped by column 0 and tabla stays empty, so
                // no description is looked up later.
                int columna = 0;
                if (AbiertoPorRubro) {
                    columna = 28;
                    tabla = "V_ta_Rubros";
                    clave = "IdRubro";
                } else if (AbiertoPorTipo) {
                    columna = 27;
                    tabla = "V_ta_TipoArticulo";
                    clave = "IDTIPO";
                }
                // Where IndiceItemContado would find each key: the first entry
                // whose cleaned key matches, kept as entries are added.
                std::unordered_map<std::string, int32_t, HashSinCaso, IgualSinCaso> indices{{"", 0}};
                int32_t lineas = 0;
                double total = 0;
                for (int r = 1; r < MSFlexGrid2.Rows(); ++r) {
                    if (Trim(MSFlexGrid2.TextMatrix(r, 0)).empty()) continue;
                    hayLineas = true;
                    const std::string k = Trim(MSFlexGrid2.TextMatrix(r, columna));
                    if (k.empty()) hayClaveVacia = true;
                    const double cantidad = util.ConvierteDoble(MSFlexGrid2.TextMatrix(r, 8));
                    const auto hallado = indices.find(k);
                    const int32_t i = hallado == indices.end() ? -1 : hallado->second;
                    if (i < 0) {
                        // For lines A 2, B 5 and A 3 the list ends as the empty entry, A with 5
                        // and B with 5, and the total is 10 over three lines.
                        gItemsContados.push_back({k, Numero(cantidad)});
                        // The index is the size less one because the entry has just been pushed.
                        // emplace leaves an existing key alone, so the earliest entry stays the
                        // one found.
                        indices.emplace(numeracion::ClaveContada(k), static_cast<int32_t>(gItemsContados.size() - 1));
                    } else
                        gItemsContados[static_cast<size_t>(i)].Valor =
                            Numero(cantidad + util.ConvierteDoble(gItemsContados[static_cast<size_t>(i)].Valor));
                    total += cantidad;
                    ++lineas;
                }
                MSFlexGrid4.SetTextMatrix(fila(), 0, caption(1));
                MSFlexGrid4.SetTextMatrix(fila(), 1, std::to_string(lineas));
                MSFlexGrid4.SetTextMatrix(fila(), 2, Numero(total));
                cierra(kResumen);
            },
            [&] {
                // When the articles tab is hidden the step above returns before resetting
                // gItemsContados, so without this test entries left from an earlier use would be
                // listed.
                if (!visible(1) || !hayLineas) return;
                for (size_t i = 0; i < gItemsContados.size(); ++i) {
                    const auto& item = gItemsContados[i];
                    // The empty first entry has a row only when a line's key was empty.
                    if (i == 0 && !hayClaveVacia) continue;
                    // The cleaned key serves only for the lookup; the row shows the key as it was
                    // stored.
                    const std::string k = numeracion::ClaveContada(item.Campo);
                    std::string descripcion;
                    if (!k.empty() && !tabla.empty()) {
                        ado::Value tipo(8);
                        const ado::Value v = db.DatosTabla(tabla, k, "Descripcion", clave, &tipo, {}, true, false);
                        // A Null description becomes empty text, so the label is then just the key
                        // and its dash.
                        descripcion = v.IsNull() ? std::string() : v.AsText();
                    }
                    MSFlexGrid4.SetTextMatrix(fila(), 0, item.Campo + "-" + descripcion);
                    // Same column as the articles total, so the group quantities can be checked
                    // against it; the line count column is not written for groups.
                    MSFlexGrid4.SetTextMatrix(fila(), 2, item.Valor);
                    cierra(kGrupo);
                }
            },
            [&] {
                if (!visible(2)) return;
                int32_t lineas = 0;
                // Only rows with something in the first column count, as in the other two grids.
                // This tab has no quantity to total.
                for (int r = 1; r < MSFlexGrid3.Rows(); ++r)
                    if (!Trim(MSFlexGrid3.TextMatrix(r, 0)).empty()) ++lineas;
                MSFlexGrid4.SetTextMatrix(fila(), 0, caption(2));
                MSFlexGrid4.SetTextMatrix(fila(), 1, std::to_string(lineas));
                cierra(kResumen);
            },
            [&] { PintarFila(fila(), MSFlexGrid4, kCierre); },
        },
        [&db](const vb::ErrObject& e) { return db.TratamientoErrores(e, {}, "TotalizadorControl"); });
}

}  // namespace vouchers
