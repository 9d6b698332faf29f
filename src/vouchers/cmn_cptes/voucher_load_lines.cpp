// The stored article lines into the articles grid: which lines are loaded,
// into which row, where the destination's sheet stops the load, and the
// stages each kept line's row is filled by.
#include "vouchers/cmn_cptes/voucher_load_lines.h"

#include "database/db_dll.h"
#include "items/services/article_lookup.h"
#include "platform/suite/util_general.h"
#include "platform/ui/cell_table.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "session/config_store.h"
#include "session/session_config.h"
#include "vouchers/cmn_cptes.h"
#include "vouchers/cmn_cptes/voucher_load.h"
#include "vouchers/cmn_cptes/voucher_load_line_amounts.h"
#include "vouchers/cmn_cptes/voucher_load_line_closing.h"
#include "vouchers/numbering/numbering.h"

namespace vouchers::carga {

using platform::text::IEquals;
using platform::text::Trim;

// Answers a reference, not a copy: use or copy the value before the recordset moves to another
// line. The rules' structures take copies.
const ado::Value& Crudo(const ado::Recordset& rs, const char* campo) { return rs(campo).GetValue(); }

// The row is worked out again for every cell as the grid's last one, so a stage must not add or
// remove rows between working out its cells and writing them.
void EscribeFila(platform::ui::GrillaCeldas& g, const Celdas& celdas) {
    for (const Celda& c : celdas) Paso([&] { g.SetTextMatrix(g.Rows() - 1, c.first, c.second); });
}

namespace {

// Keeps a missing quantity apart from a stored 0, which the rule for applied and pending
// quantities needs in order to raise error 94 for a Null.
CantidadCruda Cruda(const ado::Recordset& rs, const char* campo) {
    const ado::Value& v = Crudo(rs, campo);
    if (v.IsNull() || v.IsEmpty()) return std::nullopt;
    return v.ToDouble();
}

// The values are matched to ContextoLinea's members by position. All three are strings, so a
// change of order there would still compile and mix up type, destination and program.
ContextoLinea Contexto(const EstadoCarga& s) { return {s.TC, s.CpteDestino, database::NombreEjecutable()}; }

// What the application view says other vouchers took of the line's article;
// 0 when it has no row for it.
double AplicadaSegunVista(const EstadoCarga& s) {
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    db.AbrirRecordset(SentenciaAplicada(s.TC, s.SucNroLetra, database::TextoNoNulo(s.LrcsInsumos, "IdArticulo")), rs);
    double aplicada = 0;
    // Just the first row is read. The quantity passes through text and Currency before it becomes
    // a double, so it is held to Currency's precision.
    if (!rs.Bof() && !rs.Eof())
        aplicada = platform::suite::gUtilGeneral()
                       .ConvierteMoneda(database::TextoNoNulo(rs, "CantidadAplicada"))
                       .ToDouble();
    db.CierraRecordset(rs);
    return aplicada;
}

// The applied and pending quantities, then the article looked up once for
// every later stage. False when the line is dropped (another business unit).
bool AplicadaPendienteYArticulo(EstadoCarga& s) {
    auto& g = s.MSFlexGrid2;
    const auto& rs = s.LrcsInsumos;
    Paso([&] { s.PideDeposito = session::CfgSi("PideDepositoEnCptes"); });
    Paso([&] {
        // A last row whose column 0 is blank is reused. When the driver has just added a row this
        // adds none; it matters when the driver added none but the last row already holds an
        // article.
        if (!Trim(g.TextMatrix(g.Rows() - 1, 0)).empty()) g.SetRows(g.Rows() + 1);
    });
    // Cleared first so that a step that does not finish leaves zeros and not the previous line's
    // quantities.
    s.Aplicada = 0;
    s.Pendiente = 0;
    Paso([&] {
        DatosAplicacion d;
        // Assigns just the ContextoLinea part of the structure; the members of its own are filled
        // one by one below.
        static_cast<ContextoLinea&>(d) = Contexto(s);
        d.Compras = s.Compras;
        d.EntregaParcialRemito = s.EntregaParcialRemito;
        d.DescargaStockRemitos = s.DescargaStockRemitos;
        d.IdReparto = Cruda(s.LrcsCabecera, "IdReparto");
        d.Cantidad = Cruda(rs, "Cantidad");
        d.Cantidadpreparada = Cruda(rs, "Cantidadpreparada");
        d.CANTIDADAFACTURAR = Cruda(rs, "CANTIDADAFACTURAR");
        // The two sources are passed as functions, so their lookups run just when the rule calls
        // for them. CantRepartoPend answers what is pending and hands back the delivered quantity
        // through its reference argument.
        const Cantidades q = AplicadaYPendiente(
            d,
            [&](double& entregado) {
                std::string articulo = database::TextoNoNulo(rs, "IdArticulo");
                return s.Clase->CantRepartoPend(s.TC, s.SucNroLetra, articulo, entregado);
            },
            [&] { return AplicadaSegunVista(s); });
        s.Aplicada = q.Aplicada;
        s.Pendiente = q.Pendiente;
    });

    // Cleared for every line: these members outlive the call, and a line whose article is not
    // found must not take the previous article's data.
    bool descartada = false;
    s.ArticuloEncontrado = false;
    s.DescripAbrevArticulo.clear();
    s.ProcedenciaArticulo.clear();
    Paso([&] {
        // Put back to 1 before the lookup because the value lasts from line to line. The lookup
        // may change it through `aviso`, and 2 is the answer that can drop the line and that the
        // driver tests on the next one.
        s.EstadoUnidadNegocio = 1;
        std::string codigo = platform::suite::gUtilGeneral().AnchoFijo(Trim(database::TextoNoNulo(rs, "IdArticulo")), 25);
        std::string descripcion, unidad, lote;
        bool directo = false;
        double cantidad = 0;
        ado::Currency importe;
        int aviso = s.EstadoUnidadNegocio;
        // Fills LrcsArticulo too, which DatosDelArticulo reads later for the same line without a
        // second lookup.
        s.ArticuloEncontrado = items::ExisteArticulo(codigo, s.LrcsArticulo, true, directo, descripcion, "", unidad,
                                                     "", cantidad, importe, lote, "", aviso);
        s.EstadoUnidadNegocio = static_cast<int16_t>(aviso);
        if (s.ArticuloEncontrado) {
            s.DescripAbrevArticulo = database::TextoNoNulo(s.LrcsArticulo, "Descripabrev");
            s.ProcedenciaArticulo = database::TextoNoNulo(s.LrcsArticulo, "procedencia");
        }
        // All the conditions must hold: an article that is not found is kept, and so is one of
        // another business unit when the destination is FP or NCFP.
        descartada = s.ArticuloEncontrado && !IEquals(s.CpteDestino, "FP") && !IEquals(s.CpteDestino, "NCFP") &&
                     s.EstadoUnidadNegocio == 2;
    });
    if (!descartada) return true;
    Paso([&] {
        // Takes back the driver's count, so a dropped line does not use up the sheet: with 3 lines
        // loaded, the fourth raises the count to 4 and its drop returns it to 3.
        if (s.LineasCargadas != 0) --s.LineasCargadas;
    });
    return false;
}

// Needs the pending and applied quantities of AplicadaPendienteYArticulo, and must run before the
// totals, which read the quantity it writes in column 8.
void IdentidadUnidadesYCantidades(EstadoCarga& s) {
    auto& g = s.MSFlexGrid2;
    const auto& rs = s.LrcsInsumos;
    Celdas celdas;
    Paso([&] {
        DatosIdentidad d;
        static_cast<ContextoLinea&>(d) = Contexto(s);
        d.esModificacion = s.esModificacion;
        d.NoConvertirBLaKG = s.NoConvertirBLaKG;
        d.FacturaNPPreparadas = s.FacturaNPPreparadas;
        d.UnidadKG = session::gUnidadMedidaKG;
        d.IdArticulo = Crudo(rs, "IdArticulo");
        d.Descripcion = Crudo(rs, "Descripcion");
        d.TCLinea = Crudo(rs, "TC");
        d.IdUnidad = Crudo(rs, "IdUnidad");
        d.IdUnidadBase = Crudo(rs, "IdUnidadBase");
        d.Secuencia = Crudo(rs, "Secuencia");
        d.Cantidad = Crudo(rs, "Cantidad");
        d.CANT_KG = Crudo(rs, "CANT_KG");
        d.CANTIDADAFACTURAR = Crudo(rs, "CANTIDADAFACTURAR");
        d.CantidadUd = Crudo(rs, "CantidadUd");
        d.Pendiente = s.Pendiente;
        // Read before this stage's own cells are written, since column 12 is among those it
        // replaces.
        d.EquivalentePrevio = g.TextMatrix(g.Rows() - 1, 12);
        // The rule works on local copies, and the load's state changes after it has answered. If
        // the rule raises an error, the return mode and the applied quantity stay as they were.
        bool devolucion = s.EsDevolucion;
        double aplicada = s.Aplicada;
        celdas = IdentidadYCantidades(d, devolucion, aplicada);
        s.EsDevolucion = devolucion;
        s.Aplicada = aplicada;
    });
    EscribeFila(g, celdas);
}

// Joins two sources: amounts, discount, list and deposit come from the stored line, while the
// rate, the IVA condition and the loan flag come from the header and are the same for every line.
void ImportesListaComodatoYDeposito(EstadoCarga& s) {
    const auto& rs = s.LrcsInsumos;
    Celdas celdas;
    Paso([&] {
        DatosImportes d;
        d.ConvertirMoneda = s.ConvertirMoneda;
        d.PreciosFinales = s.PreciosFinales;
        d.EsSistemaCompras = s.EsSistemaCompras;
        d.PideDeposito = s.PideDeposito;
        d.Importe = Crudo(rs, "Importe");
        d.Importe_S_IVA = Crudo(rs, "Importe_S_IVA");
        d.Impuestos = Crudo(rs, "Impuestos");
        d.Exento = Crudo(rs, "Exento");
        d.PorcDto = Crudo(rs, "PorcDto");
        d.idLista = Crudo(rs, "idLista");
        d.IdDeposito = Crudo(rs, "IdDeposito");
        d.Cotizacion = Crudo(s.LrcsCabecera, "Cotizacion");
        d.CondicionIva = Crudo(s.LrcsCabecera, "CondicionIva");
        d.EnComodato = Crudo(s.LrcsCabecera, "EnComodato");
        // The letter is passed as a function because working it out reads a setting and the
        // header, which an exempt line does not need.
        celdas = ImportesDeLinea(d, [&] {
            return numeracion::ObtieneLetraComprobante(session::Cfg("CONDIVA"),
                                                       database::TextoNoNulo(s.LrcsCabecera, "CondicionIva"));
        });
    });
    EscribeFila(s.MSFlexGrid2, celdas);
}

// Series and lot flags, then the rest of the article's data and the rate:
// only for an article the lookup found.
void DatosDelArticulo(EstadoCarga& s) {
    // This recordset is the one the lookup left for the current line, hence the caller's test of
    // ArticuloEncontrado.
    const auto& a = s.LrcsArticulo;
    Celdas celdas;
    Paso([&] {
        DatosArticulo d;
        static_cast<ContextoLinea&>(d) = Contexto(s);
        d.LoteAutomatico = session::gLoteAutomaticoIngreso || session::gLoteAutomaticoIngresoOP;
        d.IVAGeneral = s.Clase->PorcentajeIVA();
        d.UsaSerie = Crudo(a, "UsaSerie");
        d.UsaLote = Crudo(a, "UsaLote");
        d.Perecedero = Crudo(a, "Perecedero");
        d.UsaTalle = Crudo(a, "UsaTalle");
        d.PIDEEQUIVALENCIA = Crudo(a, "PIDEEQUIVALENCIA");
        d.pesable = Crudo(a, "pesable");
        d.Presentacion = Crudo(a, "Presentacion");
        d.codigobarra = Crudo(a, "codigobarra");
        d.CuentaContable = Crudo(a, "CuentaContable");
        d.CodigoArtProveedor = Crudo(a, "CodigoArtProveedor");
        d.TasaIVA = Crudo(a, "TasaIVA");
        ado::Value tipo = 8;
        d.TipoDescripcion = database::gDBPrincipal()
                                .DatosTabla("V_TA_TipoArticulo", database::TextoNoNulo(a, "idTipo"), "Descripcion",
                                            "IdTipo", &tipo, "", true, false)
                                .AsText();
        // These two come from the stored line and not from the article, so the rule has the
        // voucher's own rate at hand beside the article's TasaIVA.
        d.AlicIVA = Crudo(s.LrcsInsumos, "AlicIVA");
        d.Importe_S_IVA = Crudo(s.LrcsInsumos, "Importe_S_IVA");
        celdas = DatosMaestros(d);
    });
    EscribeFila(s.MSFlexGrid2, celdas);
}

// One stored line into the grid's last row (a new one when that row holds an
// article already).
void CargaLineaArticulo(EstadoCarga& s) {
    // The order of the stages matters, as later ones read cells and members left by earlier ones.
    // A dropped line stops here with its row still blank for the next line to use.
    if (!AplicadaPendienteYArticulo(s)) return;
    IdentidadUnidadesYCantidades(s);
    ImportesListaComodatoYDeposito(s);
    // A line whose article is not found still gets its quantities, amounts, totals and closing; it
    // just goes without the master data.
    if (s.ArticuloEncontrado) DatosDelArticulo(s);
    UnidadMontosYPreciosFinales(s);
    LoteYTotales(s);
    // Must stay last: a timber line may be folded into an earlier row and its own row removed,
    // after which the grid's last row is no longer this line's.
    AplicarMedidasYCierre(s);
}

// The sheet notice of an order invoiced in several sheets; the members are
// cleared otherwise.
void ControlDeHojas(EstadoCarga& s) {
    auto& cls = *s.Clase;
    const long lineas = s.LrcsInsumos.RecordCount();
    // The tests on the limit also protect the division below from a zero divisor.
    if (lineas > s.LimiteLineas && (IEquals(s.CpteDestino, "FC") || IEquals(s.CpteDestino, "FP")) &&
        IEquals(s.TC, "NP") && s.LimiteLineas != 9999 && s.LimiteLineas != 0) {
        cls.NPP_Cliente = s.LrcsCabecera("Cuenta").GetValue().ToString();
        cls.NPP_IDCpte = s.LrcsCabecera("IdComprobante").GetValue().ToString();
        // Rounds up: 25 lines at 10 a sheet need 2 + 1 = 3 sheets, 20 lines need 2.
        const long hojas = lineas / s.LimiteLineas + (lineas % s.LimiteLineas ? 1 : 0);
        // 32767 is the largest 16-bit signed integer; a higher count raises the overflow error
        // instead of showing the notice.
        if (hojas > 32767) throw vb::Error(vb::err::kOverflow, "Overflow");
        platform::ui::MsgBox("Recuerde que para facturar este pedido completo necesita " + std::to_string(hojas) +
                                 " Hojas (El sistema tiene configurado " + std::to_string(s.LimiteLineas) +
                                 " por hoja)",
                             platform::ui::vbInformation | platform::ui::vbOKOnly, "Aviso al operador");
    } else {
        // The driver skips lines marked -999 while NPP_Cliente holds text, so a value left from an
        // earlier load would make it leave out lines of this one.
        cls.NPP_Cliente.clear();
        cls.NPP_IDCpte.clear();
    }
}

}  // namespace

void CargaLineasArticulos(EstadoCarga& s) {
    auto& g = s.MSFlexGrid2;
    auto& rs = s.LrcsInsumos;
    Paso([&] { s.LineasCargadas = 0; });
    // Starts as true so that a test that does not finish counts as no lines. An empty load returns
    // without adding the blank row that ends a normal one.
    bool vacio = true;
    Paso([&] { vacio = rs.Bof() && rs.Eof(); });
    if (vacio) return;
    // The first line goes into the row the grid already ends with, so no row is added for it.
    s.PrimeraFila = true;
    // Has to come before the loop, which decides by NPP_Cliente whether to skip a line.
    Paso([&] { ControlDeHojas(s); });

    bool fin = true;
    Paso([&] { fin = rs.Eof(); });
    while (!fin) {
        bool salta = false, nueva = false, detiene = false;
        Paso([&] {
            const ado::Value& recepcion = Crudo(rs, "Recepcion");
            // Null and Empty are ruled out before the value is read as a number. The mark alone
            // does not skip the line: ControlDeHojas must also have set the customer.
            salta = !recepcion.IsNull() && !recepcion.IsEmpty() && recepcion.ToDouble() == -999 &&
                    !s.Clase->NPP_Cliente.empty();
        });
        if (!salta) {
            Paso([&] {
                // After a dropped line the last row is still blank, so the next line is treated
                // like the first and no row is added. State 2 also follows a kept line when the
                // destination is FP or NCFP; then the last row is filled and
                // AplicadaPendienteYArticulo adds the row itself.
                if (s.EstadoUnidadNegocio == 2) s.PrimeraFila = true;
                if (s.PrimeraFila)
                    s.PrimeraFila = false;
                else if (IEquals(database::NombreEjecutable(), "Arvendil") &&
                         s.Clase->ExisteEnGrid(g, database::TextoNoNulo(rs, "IdArticulo")))
                    salta = true;
                else
                    nueva = true;
            });
        }
        if (!salta) {
            Paso([&] {
                // Counted before the test: with a limit of 10 the eleventh line takes the count to
                // 11 and stops the load, and the count stays at 11. A limit below 1 means no stop.
                ++s.LineasCargadas;
                detiene = !(s.LineasCargadas <= s.LimiteLineas || s.LimiteLineas < 1);
            });
            if (detiene) break;
            // Comes after the limit test so that a stopped load does not gain a row for the line
            // it left out.
            Paso([&] {
                if (nueva) g.SetRows(g.Rows() + 1);
            });
            CargaLineaArticulo(s);
        }
        // Set to true before moving on, so a move that does not finish ends the loop instead of
        // loading the same line again.
        fin = true;
        Paso([&] {
            rs.MoveNext();
            fin = rs.Eof();
        });
    }
    // Leaves a new row at the end of the grid, also when the limit stopped the load.
    Paso([&] { g.SetRows(g.Rows() + 1); });
}

}  // namespace vouchers::carga
