// ClsCmnCptes: the voucher class as a voucher window uses it. It lays out the
// window's line grids (tasks, articles, other concepts and control totals) and
// prepares the in-place edit boxes floated over them, writes the voucher
// action row, and answers the voucher queries: a voucher chosen in the
// chooser, vouchers made from a voucher, a customer's applied charges and what
// is still to be delivered of an article.
//
// The class keeps no grid or box: every call works on the controls it is
// given. Edit boxes are QLineEdits whose dynamic properties "DataField" and
// "Tag" name the line field they edit and the lookup source a search key
// opens. Widths are twips; nX is the width of n capital X in the host
// window's font.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ado/value.h"

class QDialog;
class QTabWidget;
class QLineEdit;
class QWidget;

namespace ado {
class Recordset;
}
namespace platform::ui {
class FlexGrid;
class GrillaCeldas;
}
namespace session {
class BarraEstado;
}

namespace vouchers {

// The description length of "LenDescripcion": its leading number rounded
// half to even; 100 when none, 0 or negative; at most 32767.
int16_t LargoDeDescripcion(const std::string& valor);

// The voucher window's three line tabs (tasks, articles, other concepts) as
// the control totals read them: whether each is shown, and its caption.
struct PestanaLineas {
    bool visible = true;
    std::string titulo;
};
using PestanasLineas = std::array<PestanaLineas, 3>;
// The first three tabs of the window's tab control.
PestanasLineas PestanasDe(const QTabWidget& SSTab1);

class ClsCmnCptes {
public:
    // Reads group DATOS: "PIVA" and "PIVARec" (IVA rates, read as amounts),
    // "AsientosXStock" and "entregado_mostrador" (on when "SI", letter case
    // ignored, nothing trimmed) and "LenDescripcion" (LargoDeDescripcion).
    ClsCmnCptes();

    // The length a stock-movement row cuts the article description to.
    int16_t gLenDesc = 100;
    // An electronic voucher has no line limit.
    bool esElectronica = false;
    // Kept for the caller.
    bool esCreditoElectronica = false;

    // The customer and voucher the articles loading hands back to the caller;
    // empty at creation.
    std::string NPP_Cliente;
    std::string NPP_IDCpte;

    bool EntregadoMostrador() const { return entregadoMostrador_; }
    double PorcentajeIVA() const { return porcentajeIVA_; }
    double PorcentajeIVARecargo() const { return porcentajeIVARecargo_; }
    bool AsientosXStock() const { return asientosXStock_; }

    // True when column 0 of some row of the grid, trimmed, equals the trimmed
    // code, letter case ignored.
    bool ExisteEnGrid(const platform::ui::GrillaCeldas& grilla, const std::string& codigo) const;

    // ---- Grid layouts and edit boxes ----
    // Clears each grid given and lays it out for voucher type `TC` and the
    // settings: tasks (24 columns), articles (120), other concepts (7) and
    // control totals (5 rows, 3 columns). A null grid is skipped with its box;
    // the tasks and other-concepts boxes must be given with their grids, the
    // articles box may be null. The voucher system is V_TA_Cpte.Sistema of the
    // type; without a row, "STOCK" in the stock-movement program, else "Ventas".
    // Errors (the query, a control) go to the caller.
    void InicializaGrids(platform::ui::FlexGrid* tareas, platform::ui::FlexGrid* articulos,
                         platform::ui::FlexGrid* otrosConceptos, QLineEdit* txtTareas, QLineEdit* txtArticulos,
                         QLineEdit* txtOtrosConceptos, const QWidget& anfitrion, const std::string& TC,
                         platform::ui::FlexGrid* controlTotales);
    // Binds the box (by its name: "TxtEdit" tasks; "TxtEdit2", "TXTAUX1" to
    // "TXTAUX3" articles; "TxtEdit3" other concepts) to the line field of the
    // grid column: DataField, Tag and the length limit (0: none). Any other
    // box or column leaves them empty and unlimited.
    void TextPropiedades(QLineEdit& caja, int32_t columna) const;
    // Width 1000 when shown, 0 when hidden; Redraw is always on afterwards.
    void SetColVisible(platform::ui::FlexGrid& grilla, int16_t columna, bool visible) const;

    // ---- The voucher action row ----
    // Builds the row of V_MV_CPTEACCIONES for a voucher ('A' new, else 'M'
    // modified, else 'B' deleted; the station's clock to the minute; user,
    // computer, program and process; lot process cut to 25 and account to 15).
    // With SoloArmar the INSERT goes into `Sentencia` and nothing runs;
    // otherwise it runs at once (a refusal is told in the data layer's error
    // box under "ActualizaBuchon", and nothing is raised) and
    // `Sentencia` is left alone. The complement must be a whole number ("0"
    // when empty): anything else is reported as error 13 under
    // "ActualizaBuchon" and nothing is built. The entry number is not stored.
    void ActualizaBuchon(std::string& TC, std::string& IdComprobante, std::string& IdComplemento, bool& EsNuevo,
                         bool& EsModificacion, bool& SoloArmar, std::string& Sentencia, double& NroAsiento,
                         std::string& Cuenta, std::string& ProcesoLote);

    // ---- Voucher queries ----
    // Shows the voucher chooser for `TC` (with the filter, "" when none) and
    // copies its choice: the number ("" when the user chose nothing), the
    // complement and the supplier. Errors go to the error box under
    // "ConsultaComprobante".
    void ConsultaComprobante(std::string& TC, std::string& NroComprobante, const std::optional<std::string>& Filtro,
                             std::string& IdComplemento, std::string& Proveedor);
    // True when a voucher was made from this one (type, number and complement),
    // counting the cancelled ones only with IncluirAnulados.
    bool EstaRelacionadoAOtroComprobante(std::string& TC, std::string& NroComprobante, std::string& IdComplemento,
                                         bool& IncluirAnulados);
    // The amounts of the vouchers made from this one, cancelled ones left out,
    // whatever their origin complement; a Null amount adds 0.
    ado::Currency ObtieneImporteCptesAsociados(std::string& TC, std::string& NroComprobante);

    // ---- Charges and deliveries ----
    // The open balance of the charges applied to the account; 0 without any.
    // Errors go to the error box under "ImporteCargosReales@".
    ado::Currency ImporteCargosReales(std::string& Cuenta);
    // Sets the window's properties "Cliente" and "Matricula" and shows it
    // modally through the operator seam, by its object name.
    void ControlDeCargosReales(QDialog& Ventana, std::string& Cliente, std::string& Matricula);
    // What is still to be delivered of the article on the voucher: its line
    // quantity less what the stock movements of the voucher delivered, never
    // below 0; `Entregado` receives what was delivered.
    double CantRepartoPend(std::string& TC, std::string& NroComprobante, std::string& IdArticulo, double& Entregado);

    // ---- Line checks ----
    // A line is in use when its column 0, trimmed, is not empty; row 0 is the
    // header. A null grid is skipped.
    // Whether the lines in use plus Agragarle fit the printed form of TC and
    // Letra (TA_CONFIG_IMP_CPTE.CantLineas of its first row, 0 or no row: no
    // limit). LineasAnteriores -1 takes CantLineas as given. An electronic
    // voucher always fits (CantLineas 0). Errors go to the error box under
    // "ValidaCantidadLineasCpte"; leaving it answers what was reached (False).
    bool ValidaCantidadLineasCpte(std::string& TC, std::string& Letra, const platform::ui::GrillaCeldas* MSFlexGrid1,
                                  const platform::ui::GrillaCeldas* MSFlexGrid2,
                                  const platform::ui::GrillaCeldas* MSFlexGrid3,
                                  int32_t& CantLineas, int32_t& CantLineasUsadas, int32_t Agragarle,
                                  int16_t LineasAnteriores);
    // The lines in use of the three grids; the articles' quantities (column
    // 8) summed in amount arithmetic. Errors under "CuentaItems&"; leaving the
    // box answers 0 with the counts as far as they got.
    int32_t CuentaItems(const platform::ui::GrillaCeldas* MSFlexGrid1, const platform::ui::GrillaCeldas* MSFlexGrid2,
                        const platform::ui::GrillaCeldas* MSFlexGrid3, int32_t& CantTareas, int32_t& CantArticulos,
                        int32_t& CantOtrosConceptos, double& TotUnidades);
    // The current line as the status bar shows it: code " - " description,
    // each trimmed (without the description: the code alone).
    std::string DetalleDeLinea(const platform::ui::GrillaCeldas& grilla, bool conDescripcion = true) const;
    // "Stock: " and the current article line's stock (column 34), read and
    // written as the station writes numbers.
    std::string StockDeLinea(const platform::ui::GrillaCeldas& MSFlexGrid2) const;
    // The window's side (status_details.cpp): the current line in the status
    // bar, DetalleDeLinea in panel 4 (articles: panel Columna, and
    // StockDeLinea in the panel keyed "Stock", letter case ignored, when there
    // is one; each step that fails is passed over; other concepts: the code).
    void MuestraDetalleTareas(platform::ui::GrillaCeldas& MSFlexGrid1, session::BarraEstado& StatB);
    void MuestraDetalleArticulos(platform::ui::GrillaCeldas& MSFlexGrid2, session::BarraEstado& StatB,
                                 int32_t Columna);
    void MuestraDetalleOtrosConceptos(platform::ui::GrillaCeldas& MSFlexGrid3, session::BarraEstado& StatB);
    // Panel Columna (from 1) gets Detalle; a missing panel is an error.
    void MuestraDetalle(const std::string& Detalle, session::BarraEstado& StatB, int32_t Columna);
    // Colours every cell of row Fila; the current column is kept, the row
    // stays at Fila.
    void PintarFila(int32_t Fila, platform::ui::GrillaCeldas& MsFlexGrid, long Color);
    // Colours column Columna from FilaDesde to FilaHasta (-1: first / last
    // row, header included); the current row is kept. Failing cells are skipped.
    void PintarColuma(int32_t Columna, platform::ui::GrillaCeldas& MsFlexGrid, int32_t FilaDesde, int32_t FilaHasta,
                      long Color);
    // Whether the code stands in column 0 of a line other than FilaIgnorar;
    // FilaEncontrada gets that line, untouched when there is none.
    bool TareaRepetida(platform::ui::GrillaCeldas& MSFlexGrid1, const std::string& Tarea, int32_t FilaIgnorar,
                       int32_t& FilaEncontrada);
    bool ArticuloRepetido(platform::ui::GrillaCeldas& MSFlexGrid2, const std::string& Articulo, int32_t FilaIgnorar,
                          int32_t& FilaEncontrada);
    bool OtrosConceptosRepetidos(platform::ui::GrillaCeldas& MSFlexGrid3, const std::string& OtroConcepto,
                                 int32_t FilaIgnorar, int32_t& FilaEncontrada);
    // Whether the number, read as the station writes it, has a fractional part.
    bool NumeroEsFraccion(const ado::Value& Numero) const;

    // ---- Control totals ----
    // Fills the control-totals grid: a row per visible tab (caption, lines in
    // use; tasks their time as hours:minutes, the minutes carried; articles
    // their quantity) coloured pale yellow, then under the articles one pale
    // orange row per rubro (column 28, described from V_ta_Rubros), article
    // type (column 27, V_ta_TipoArticulo by IDTIPO) or else code, in the order
    // the keys first appear, with an empty-key row only when a line had one;
    // the last row blue. Rebuilds gItemsContados. Errors under "TotalizadorControl".
    void TotalizadorControl(const platform::ui::GrillaCeldas& MSFlexGrid1,
                            const platform::ui::GrillaCeldas& MSFlexGrid2,
                            const platform::ui::GrillaCeldas& MSFlexGrid3, platform::ui::GrillaCeldas& MSFlexGrid4,
                            const PestanasLineas& SSTab1, bool AbiertoPorRubro, bool AbiertoPorTipo);

    // ---- Stock side ----
    // A debit note ("ND") counts with sign -1 in the IVA book.
    bool DebitoProveedor = false;
    // +1 when the voucher type brings stock in, -1 when it takes it out; with
    // LibroIVA, the sign it counts with in the IVA book. A type missing from
    // V_TA_CPTE is told to the operator and answered with 0. Errors go to the
    // error box under "ObtieneSignoComprobante%".
    int16_t ObtieneSignoComprobante(std::string& TC, bool& LibroIVA);
    // The greatest automatic lot (lots beginning with a blank) plus one; "1"
    // when there is none. Errors go to the caller.
    std::string ObtieneLoteAutomatico();
    // True when a stock movement of type "spnl" names the voucher as its origin.
    bool TieneSPNL(std::string& Tcp, std::string& IdCptep);

    // The lot, series and position lists (vouchers/stock/lot_lists.h).
    std::string StrSerieLote(std::string& Serie_Lote) const;
    void DescomponeSerieLote(std::string& Serie_Lote, std::vector<std::string>& arreglo) const;
    void DescomponePosicionCantidadLote(std::string& Posicion_Lote, std::string& PIPELotes,
                                        std::vector<std::string>& ArrPosiciones,
                                        std::vector<std::string>& ArrCantidades, std::vector<std::string>& ArrLote) const;
    int32_t Cuenta_Series_Lotes(std::string& PipeSeries, std::string& PIPELotes, bool& SinConsolidar) const;
    std::string ExtraeSerieLoteConValor(std::string& Serie, std::string& Lote) const;
    std::string ExtraeSerieLote(std::string& Serie_Lote, int16_t& QuePosicion) const;
    int32_t Cantidad_Series_Lotes(std::string& Pipes) const;
    std::string InsertaCHR255(std::string& iPipe) const;
    int32_t Busca_Lotes_Series(std::string& PipeSeriesLotes, std::string& QueSerieLote) const;

    // ---- Lot, series and position requests (vouchers/stock/lot_requests.cpp) ----
    // Each request opens a fresh dialog, reads its results and releases it;
    // errors go to the error box under the request's name. The grid is the
    // voucher's articles grid (column 0 the code, 24 the lot list, 25 the
    // series or quantity list).
    // The series or lots of an incoming line (FrmCargaLotesySeries): quantity
    // 0 gives two empty lists and opens nothing; the lists come back trimmed.
    void PideSerieLote(std::string& Articulo, double& Cantidad, std::string& SerieAnt, std::string& LoteAnt,
                       std::string& SerieNvo, std::string& LoteNvo, bool& Serie, bool& Lote, bool& Talle);
    // The lots and quantities an outgoing line takes from the deposit's stock
    // (the dialog's stock consultation). An empty Deposito becomes the setting
    // DepositoDefault; quantity 0 ends there with the outputs untouched. The
    // other lines' takings are the grid's lists for the article less this
    // line's previous elements. Without MostrarForm the dialog accepts at once,
    // unseen. The lists come back untrimmed, Cantidad as the dialog left it.
    void PideSerieLote_Salidas(const platform::ui::GrillaCeldas& Grilla, std::string& Articulo,
                               std::string& Descripcion, double& Cantidad, std::string& SeriesLoteAnt,
                               std::string& CantidadANT, std::string& SeriesLoteNvo, std::string& CantidadesNvo,
                               bool& Lote, bool& Serie, bool& Talle, std::string& Deposito, bool& MostrarForm);
    // The lot and quantity lists of every line of the article (column 0 equal,
    // letter case ignored), joined into one list each: |A1| and |B2| give
    // |A1|B2|. Errors go to the caller.
    void CuentaLotesEnGrilla(const platform::ui::GrillaCeldas& Grilla, std::string& Articulo,
                             std::string& LotesEnGrid, std::string& CantidadesEnGrid);
    // The positions and lots of a line (FrmLoteyPosicion); previous lists open
    // it on what the line holds. Quantity 0 gives two empty lists and opens
    // nothing; the lists come back trimmed.
    void PidePosicionLote(std::string& Articulo, std::string& IdUnidad, double& Cantidad, std::string& Deposito,
                          std::string& PosicionAnt, std::string& LoteAnt, std::string& PosicionNVO,
                          std::string& LoteNvo, bool& Posicion, bool& Lote);

    // ---- Stock cost entry ----
    // The statements (each after "\r\n") that write the cost-of-goods entry of
    // the articles grid's stock movements into MV_ASIENTOS: the stock motive's
    // account for the total on one side, each article account (Quendaril's
    // cuentacontableC) for its share on the other. Runs no statement of its
    // own but the reads; "" when no entry is due, the switch AsientosXStock is
    // off, the voucher already has an entry (told), the type has no record
    // type (told; under SinMensajes nothing is told) or the error box was
    // left. SoloRegistro 0 values the whole
    // grid (the trailing empty row included); a row number values that row
    // alone and gives an UPDATE for a line its voucher already holds on that
    // account and side. TipoMov 1 to 5 and 99 (the cost of sales of an invoice,
    // recorded under a new "CMV" number) choose the motive and its side; any
    // other follows the voucher type; the differences grid (named
    // "MSFlexGridDif") keeps the motive passed and turns the side of 1 to 5 and
    // "RMC". Secuencia comes back past the accounts.
    // An entry number is taken only when a line will be written: row by row
    // (the caller runs the lines at once, inside its transaction) the
    // posting's first entry takes it now (TomaNumeroAsiento); the whole
    // voucher's statements take it themselves as they run, so that a text
    // built earlier never carries a number another entry got meanwhile.
    std::string GeneraAsientoStock(const platform::ui::GrillaCeldas& Grid, std::string& eMotivoStock,
                                   std::string& TC, std::string& Suc, std::string& Nro, std::string& Letra,
                                   std::string& fecha, bool& EsDebito, int16_t& TipoMov, int32_t& SoloRegistro,
                                   int16_t& Secuencia);
    // The number the row-by-row entry of the posting under way took; 0 at
    // creation. Never carried over to another voucher.
    double NroAsientoStock = 0;
    // Whether the row-by-row entry of the posting under way has its number: the
    // posting clears it when it starts (inside its transaction, under
    // SinCajasAcotado), and the first call that writes a line takes a fresh one.
    bool AsientoStockNumerado = false;
    // Set by a posting built as statements while it builds its voucher's
    // entry: true when another station has stored the voucher's number
    // meanwhile. An entry found for the voucher is then that station's: not
    // told as already loaded (the posting tells the number used, once).
    std::function<bool()> NumeroGrabadoPorOtro;
    // Set by a posting built as statements whose batch takes the voucher's
    // number as it runs (a number the program handed out) while it builds the
    // voucher's entry: the mark the number is taken under, which the entry's
    // lines read it back by; "" when they carry the number itself.
    std::string MarcaNumeroEnLote;

    // ---- Loading a stored voucher ----
    // Copies the stored voucher (type TC, number SucNroLetra, complement for a
    // sale, supplier Proveedor with Compras) into the tasks, articles and
    // other-concepts grids that InicializaGrids laid out, converted for
    // the destination CpteDestino / LetraDestino: each grid's last row takes
    // the first stored row, one empty row ends a grid that got rows, a grid
    // without stored rows is left as given. An order of branch 9999 has its
    // stored lines repaired first (all or nothing). LrcsCpte, unless Nothing,
    // receives the open header; IdRepartoRM -98 marks a return and comes back
    // as the header's IdReparto (sales systems); LetraDestino becomes "A" when
    // an order made into an invoice has none. WhrTareas and WhrInsumos are
    // conditions (" AND ...") the calling program writes itself: never typed
    // input. A sale's complement must be a whole number (error 13 otherwise).
    // Errors go to the error box under "AsignarDatosComprobante": retry runs
    // the step again, ignore goes on, any other answer ends the load with the
    // grids as written and LrcsCpte untouched. Inicializar is not used.
    // An order ("NP") longer than the invoice's sheet is told to the operator
    // and named in NPP_Cliente / NPP_IDCpte (cleared otherwise); the sheet's
    // line limit applies to every destination.
    void AsignarDatosComprobante(std::string& TC, std::string& SucNroLetra, std::string& IdComplemento,
                                 platform::ui::GrillaCeldas& MSFlexGrid1, platform::ui::GrillaCeldas& MSFlexGrid2,
                                 platform::ui::GrillaCeldas& MSFlexGrid3, bool Inicializar, ado::Recordset& LrcsCpte,
                                 bool& Compras, std::string& Proveedor, int16_t& IdRepartoRM, bool& ConvertirMoneda,
                                 std::string& WhrTareas, std::string& CpteDestino, std::string& LetraDestino,
                                 bool& esModificacion, std::string& WhrInsumos);
    // ---- Stock posting ----
    // The progress notice of a posting run with MuestraCartel: opened with its
    // title, shown with each line written (title, the line, "n de m"), closed
    // at the end and after a failure.
    class AvisoDeAvance {
    public:
        virtual ~AvisoDeAvance() = default;
        virtual void Inicio(const std::string& titulo) = 0;
        virtual void Muestra(const std::string& titulo, const std::string& linea, const std::string& avance) = 0;
        virtual void Cierra() = 0;
    };
    // The suite's progress notice window (session::gCartel()); the window's
    // side, in stock_posting_notice.cpp.
    static AvisoDeAvance& AvisoDeLaSesion();
    // The arguments of ActualizaStock after the grid, the voucher type, its
    // number and complement, with their defaults. The posting reads them and
    // gives back what it changed (see ActualizaStock).
    struct ArgumentosStock {
        std::string fecha;                    // dd/mm/yyyy or 'YYYYMMDD'
        std::string IdDeposito;               // "" takes "DepositoDefault"; "ELDELGRID": each line's
        std::string IdDepositoDestino;
        std::string IdMotivoStock;            // "" takes "MotivoStockDefault"; "ELDELGRID": column 89
        std::string TcOrigen;                 // "ELDELGRID": column 37
        std::string ComprobanteOrigen;        // "ELDELGRID": column 37
        bool EsTransferencia = false;
        std::string Cuenta = "PorDefault";    // "PorDefault": each article's supplier
        bool GeneraSentenciaSQL = false;
        std::string SqlTemp;
        bool HayError = false;
        std::string IdTecnico = "Null";
        std::string LoteFijo;
        std::string Aduana;
        std::string LoteOrigen;
        int16_t SignoRemota = 0;
        bool MuestraCartel = false;
        std::string IdVendedor;
        float SecuenciaFija = 0;
        std::string ArtMoneda = "   1";
        ado::Currency ArtCotizacion = ado::Currency::FromInt(1);
        // Out: the number the voucher's stock went under (or, as statements,
        // is to go under); "" when nothing was posted, or when the batch
        // takes the number as it runs (MarcaNumero).
        std::string NumeroGrabado;
        // Run between the posting's steps so that the window behind it
        // repaints; empty: nothing runs. The operator's input waits until the
        // posting ends all the same.
        std::function<void()> DejaCorrerEventos;
        // The notice MuestraCartel shows; null: the suite's (AvisoDeLaSesion).
        AvisoDeAvance* Aviso = nullptr;
        // Out, as statements with a number the program handed out: the mark
        // the batch takes the voucher's number under; NumeroGrabadoDelLote
        // reads the number back once the caller ran the batch. The caller's
        // own statements in that batch read it back by the same mark
        // (numeracion::sql::ComprobanteTomadoEnLote). "" otherwise.
        std::string MarcaNumero;
    };
    // Posts the article lines of the grid (rows 1 to Rows - 1) to Drelkamor:
    // one movement row per lot, series or size element of a line, in one or
    // two passes (a transfer's exits then entries, a production order's
    // product then its inputs). With GeneraSentenciaSQL nothing is written:
    // the reception date of the origin purchase order, the rows and the
    // voucher's cost entry go into SqlTemp, each after a carriage return.
    // Otherwise the rows run at once with each grid row's cost entry and the
    // reception date, all in one transaction of the main connection: a
    // failure rolls everything back and is told after the rollback ("Aviso al
    // operador" with the database's first error; a run-time error through the
    // error box, whose retry posts the whole voucher again). Inside a
    // transaction of the caller's the posting joins it and leaves the commit,
    // the rollback and the telling to the caller. HayError is true whenever
    // nothing was posted: no business unit, a sign other than 0, 1 and -1, a
    // complement that is no whole number where it is written, a date that is
    // no date, a failure. A posting that fails gives the arguments back as
    // they came.
    //
    // Numbers. Run at once, a voucher number the program handed out
    // (AsignarNumeroComprobante) is taken inside the posting's transaction and
    // its book moved with it: another station that used it meanwhile makes
    // the posting take the next one, and the operator is told the number the
    // voucher went under (NumeroGrabado); a number the caller brought that is
    // already used is refused in words naming it. The inputs' "PE" number is
    // taken likewise, or, as statements, as the caller's batch runs. As
    // statements a voucher number the program handed out is taken by the
    // batch as it runs, under its book's lock and past any number a movement
    // of the type holds, its rows, inputs and entry reading it back and its
    // book moved in the same batch (MarcaNumero; the caller learns the
    // number through NumeroGrabadoDelLote). A number the caller brought is
    // refused at once when used, and the batch stops in the same words when
    // another station stores it first. A database busy past its time-out is
    // told in words naming the voucher, nothing written, and may be tried
    // again.
    void ActualizaStock(platform::ui::GrillaCeldas& MSFlexGrid2, const std::string& TC, const std::string& SucNroLetra,
                        const std::string& IdComplemento, ArgumentosStock& Argumentos);
    // After the caller ran the batch of a posting built as statements whose
    // batch took the voucher's number (Argumentos.MarcaNumero): the number
    // the voucher went under, also left in NumeroGrabado, and the number
    // `SucNroLetra` handed out no longer the program's own. The operator is
    // told when it is not the one handed out. "" when the batch stored
    // nothing (not run, or rolled back). Without a mark, NumeroGrabado as it
    // stands. Errors go to the error box under "NumeroGrabadoDelLote".
    std::string NumeroGrabadoDelLote(const std::string& TC, const std::string& SucNroLetra,
                                     ArgumentosStock& Argumentos);

    // ---- Stock by lot, series and unit ----
    // The article's stock in UdBase in the deposit (blank: every deposit) and,
    // when udEquivBuscada is not empty, the same converted into it (else 0).
    void ObtieneStockxEquiv(std::string& IdDeposito, std::string& IdArticulo, std::string& UdBase,
                            std::string& udEquivBuscada, double& StockUdBase, double& StockEquiv);
    // The stock of the lot in the deposit; an empty lot sums the rows without
    // lot. Errors go to the error box under "ObtieneStockLOTE".
    double ObtieneStockLOTE(std::string& IdArticulo, std::string& IdDeposito, std::string& NroLote);
    // With lot and series both "Ignorar" (letter case ignored): the stock in a
    // unit, where a deposit "Ignorar" becomes the default deposit and a unit
    // "Ignorar" the article's stock unit, both written back. Otherwise the sum
    // of the article's lot and series rows filtered by each of deposit, lot,
    // series and position that is neither blank nor "Ignorar"; the unit plays
    // no part. Errors go to the error box under "ObtieneStock"; leaving it
    // answers the stock found so far.
    double ObtieneStock(std::string& IdArticulo, std::string& IdDeposito, std::string& NroLote, std::string& NroSerie,
                        std::string& IdPosicion, std::string& IdUnidad);

private:
    bool entregadoMostrador_ = false;
    double porcentajeIVA_ = 0;
    double porcentajeIVARecargo_ = 0;
    bool asientosXStock_ = false;
};

}  // namespace vouchers
