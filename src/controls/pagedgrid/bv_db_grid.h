// BvDbGrid: the paged database grid. Shows the result of the host's SELECT
// statement one page at a time in its inner flex grid, the paging done by the
// database (TOP and NOT IN, or ROWNUM on Oracle), with a filter bar above the
// grid and a command bar below it.
//
// Files: bv_db_grid.cpp (creation, properties, stored form, layout,
// LoadBvDBGrid), engine.cpp (page count, page load, page controls, sort
// clause), columns.cpp (the result's columns), finishing.cpp (widths, bars,
// ordinals and page totals), totals.cpp (the final totals row), look.cpp (the
// grid's look), statements.* (the statement texts, plain functions), bar.cpp
// (the bars' handlers and the search; their rules in bar_rules.*),
// grid_events.cpp (the inner grid's and the edit box's events),
// columns_saved.cpp (the "Columnas" button and the saved choice),
// grid_excel_export.cpp (the control's own Excel export; the export module is
// excel_export.*).
//
// Events are signals whose arguments are references; connect them directly so
// that a handler's change reaches the control.
#pragma once

#include <QWidget>

#include <string>
#include <type_traits>
#include <vector>

#include "controls/commandbar/property_bag.h"
#include "controls/pagedgrid/excel_export.h"
#include "controls/pagedgrid/statements.h"
#include "platform/ado/ado.h"
#include "platform/ui/flex_grid.h"
#include "session/saved_values.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace controls::pagedgrid {

class BvDbGrid : public QWidget, public session::GrillaPaginada {
    Q_OBJECT
public:
    explicit BvDbGrid(QWidget* parent = nullptr);
    ~BvDbGrid() override;

    // ---- Public variables ----
    platform::ui::FlexGrid* MsFlexGrid = nullptr;
    QLineEdit* txtEdit = nullptr;
    std::string pConnString;
    bool pColorIntercalado = false;
    bool pPintaFilaSel = false;
    std::string pCamposTotalizar;
    std::string gCamposSum;
    std::string gOperacion;
    std::string gColumnaTotalF;
    std::string gLeyendaTot;
    bool gTotalFinal = false;
    long gColorTot = 0;
    bool gPintarFila = false;
    std::string pOnlyObjectName;
    long prevRow = 0;

    // ---- Methods ----
    void TotalizadorFinal();
    int IndexColGrid(const std::string& Titulo, const platform::ui::FlexGrid& Grid) const;
    void LoadBvDBGrid();
    std::string EquiCampo(const std::string& Campo, bool Equivalencia) const;
    void Inicializa();
    void CargarGrid();
    void AsignarOrdinal();
    void AjustarColumnas();
    void CargarPagina(long Cual);
    void CargarPaginas();
    void CargarCampos();
    void ConfigurarFlexGridModern();
    // The control's own statement export (grid_excel_export.cpp): as
    // ExportarExcelPorRS with progress in PicMsg, cancelled by CmdCancel.
    void ExportarExcelPorRsOSCX(const std::string& sql, bool Preview, const std::string& ElTitulo,
                                const std::string& ElTitulo1, const std::string& ElNombre, QLabel* PicMsg,
                                int cantHojas = 0, const std::string& CamposTotaliza = {});
    // One progress frame in a picture box (DibujaPorcentaje's drawing).
    void ProgressBar(QLabel* picture, double Percent, long Color, const std::string& mensaje);

    // ---- Properties ----
    std::string ConString() const { return pConnString; }
    void SetConString(const std::string& v);
    std::string sql() const { return sql_; }
    void Setsql(const std::string& v);
    std::string PrimaryKey() const { return primaryKey_; }
    void SetPrimaryKey(const std::string& v);
    int Find() const { return find_; }
    void SetFind(int v);
    int Order() const { return order_; }
    void SetOrder(int v);
    long AlignCommandBar() const { return alignCommandBar_; }
    void SetAlignCommandBar(long v);
    long AlignFilterBar() const { return alignFilterBar_; }
    void SetAlignFilterBar(long v);
    // PageSize: rows per page. The text form is what the saved values of a
    // window read and write (GrillaPaginada); PageSizeValor is the number.
    std::string PageSize() const override { return std::to_string(pageSize_); }
    void SetPageSize(const std::string& valor) override;
    void SetPageSize(long v);
    long PageSizeValor() const { return pageSize_; }
    bool AnchoColFijo() const { return anchoColFijo_; }
    void SetAnchoColFijo(bool v);
    std::string CamposSel() const override { return camposSel_; }
    void SetCamposSel(const std::string& v) override;
    std::string Campos() const { return campos_; }
    void SetCampos(const std::string& v);
    std::string OrdinalSel() const { return ordinalSel_; }
    void SetOrdinalSel(const std::string& v);
    bool Columnas() const { return columnas_; }
    void SetColumnas(bool v);
    bool OcultarOrdenar() const { return ocultarOrdenar_; }
    void SetOcultarOrdenar(bool v);
    std::string OrderBy() const { return orderBy_; }
    void SetOrderBy(const std::string& v);
    int OrdenSent() const { return ordenSent_; }
    void SetOrdenSent(int v);
    long PaginaActual() const { return paginaActual_; }
    long UltimaPagina() const { return ultimaPagina_; }
    int FormatDate() const { return formatDate_; }
    void SetFormatDate(int v);

    // The stored form of a host's design.
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;
    // A control newly placed on a design surface.
    void InitProperties();

    // ---- What the saved values of a window read and write ----
    int Cols() const override { return MsFlexGrid->Cols(); }
    long ColWidth(int columna) const override { return MsFlexGrid->ColWidth(columna); }
    void SetColWidth(int columna, long twips) override { MsFlexGrid->SetColWidth(columna, twips); }

    // ---- Read-only views of the private state (hosts and tests) ----
    long TotalRegistros() const { return totalRegistros_; }
    const std::string& FiltroGrilla() const { return filtroGrilla_; }
    void SetFiltroGrilla(const std::string& f) { filtroGrilla_ = f; }  // the all-pages search's condition
    const std::string& CondicionWhere() const { return condicionWhere_; }
    const std::string& SqlCompleto() const { return sqlCompleto_; }
    const std::string& ColumnasFecha() const { return columnasFecha_; }
    const std::string& ListaCampos() const { return listaCampos_; }
    void SetListaCamposSel(const std::string& v) { listaCamposSel_ = v; }
    const std::string& TablaOrigen() const { return tablaOrigen_; }
    const std::vector<ParCampoValor>& Equivalencias() const { return equivalencias_; }
    int ColOrden() const { return colOrden_; }
    bool CancelarCargaPedida() const { return cancelarCarga_; }
    // The last page statement sent and the rows the grid has read since creation.
    const std::string& UltimaSentencia() const { return ultimaSentencia_; }
    long FilasLeidas() const { return filasLeidas_; }
    // Text width in twips of a text in the control's font.
    long AnchoTexto(const std::string& texto) const;

    // ---- Constituent controls ----
    platform::ui::FlexGrid* MSFlexGrid1 = nullptr;
    QLineEdit* txtEdit1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QFrame* FrmFiltros = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* CboRegistros = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* LblCampo = nullptr;
    QLineEdit* txtBuscar = nullptr;
    QComboBox* CboFiltroCampo = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QToolButton* BtnBuscar = nullptr;
    QMenu* MenuBuscar = nullptr;
    QToolButton* BtnActualizar = nullptr;
    QToolButton* BtnAjustaCol = nullptr;
    QToolButton* BtnExcel = nullptr;
    QPushButton* CmdCancel = nullptr;
    QProgressBar* Pbar = nullptr;
    QLabel* PicMsg = nullptr;
    QFrame* FrmComandos = nullptr;
    QPushButton* cmdPrimero = nullptr;
    QPushButton* cmdAnterior = nullptr;
    QFrame* Shape1 = nullptr;
    QLabel* lblPaginas = nullptr;
    QPushButton* cmdSiguiente = nullptr;
    QPushButton* cmdUltimo = nullptr;
    QLabel* lblPagSelect = nullptr;
    QComboBox* cboPagSelect = nullptr;
    QToolBar* Toolbar2 = nullptr;
    QToolButton* BtnOrden = nullptr;
    QMenu* MenuOrden = nullptr;
    QLabel* ImgOrdenAsc = nullptr;
    QLabel* ImgOrdenDesc = nullptr;
    QLabel* ImgOrdenN = nullptr;
    QPushButton* cmdColumnas = nullptr;
    QLabel* LblTotalReg = nullptr;
    QLabel* LblFiltro = nullptr;  // in the status bar: the all-pages searches in force

    // Handlers of the page controls.
    void cmdPrimero_Click();
    void cmdAnterior_Click();
    void cmdSiguiente_Click();
    void cmdUltimo_Click();
    void cboPagSelect_Click();
    void CmdCancel_Click() { cancelarCarga_ = true; }

    // Handlers of the filter and command bars (bar.cpp). Key codes and
    // characters are the suite's (13 Enter, 33/34 page keys, 37-40 arrows).
    void BuscarEnGrilla();
    // Shows in the status bar what the all-pages searches in force ask for
    // (the search box shows its prompt again after each search).
    void MuestraFiltro();
    void CboRegistros_Click();
    void CboRegistros_KeyDown(int& KeyCode, int Shift);
    void CboRegistros_KeyPress(int& KeyAscii);
    void Toolbar1_ButtonClick(const std::string& Clave);
    // Entry 1 or 2 of the "BUSCAR" menu and of the "Orden" menu.
    void Toolbar1_ButtonMenuClick(int Entrada);
    void Toolbar2_ButtonMenuClick(int Entrada);
    void ImgOrdenAsc_Click();
    void ImgOrdenDesc_Click();
    void ImgOrdenN_Click();

    // The saved column choice (columns_saved.cpp).
    void cmdColumnas_Click();
    void GrabaCampos();
    void LeerCampos();
    const std::string& ListaCamposSel() const { return listaCamposSel_; }

    // Keys reaching the inner grid (grid_events.cpp), after the host's
    // MSFlexGridKeyDown: page keys, the Up/Down counters, narrow columns.
    // True when the key was dealt with here (a page turned, an arrow moved
    // past narrow columns): the grid then does not move on it.
    bool TeclasDeGrilla(int KeyCode);
    int ContArriba() const { return contArriba_; }
    int ContAbajo() const { return contAbajo_; }

signals:
    void PaginaCargada(long& PageNumber);
    void ColumnasAjustadas();
    void MsFlexGridClick();
    void MsFlexGridDblClick();
    void MsFlexGridGotFocus();
    void MsFlexGridLostFocus();
    void MsFlexGridEnterCell();
    void MSFlexGridKeyDown(int& KeyCode, int& Shift);
    void MSFlexGridKeyPress(int& KeyAscii);
    void MSFlexGridLeaveCell();
    void MSFlexGridMouseDown(int& Button, int& Shift, float& x, float& Y);
    void MSFlexGridRowColChange();
    void MSFlexGridKeyUp(int& KeyCode, int& Shift);
    void txtEditChange();
    void txtEditClick();
    void txtEditDblClick();
    void txtEditGotFocus();
    void txtEditLostFocus();
    void txtEditKeyDown(int& KeyCode, int& Shift);
    void txtEditKeyPress(int& KeyAscii);
    void txtEditMouseDown(int& Button, int& Shift, float& x, float& Y);
    // A property was changed under its stored name.
    void PropertyChanged(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    friend struct BvDbGridPrueba;  // tests reach the private helpers through it
    void CrearControles();
    void Disposicion();
    void MarcaMenu(QMenu* menu, int valor);
    void Notifica(const char* nombre) { emit PropertyChanged(QString::fromLatin1(nombre)); }
    // A plain property: the value kept, the change announced.
    template <class T>
    void Pon(T& campo, const std::type_identity_t<T>& v, const char* nombre) {
        campo = v;
        Notifica(nombre);
    }

    // bar.cpp and grid_events.cpp: signal connections and event filters.
    void ConectarBarras();
    void ConectarEventosGrilla();
    bool FiltroBarras(QObject* objeto, QEvent* evento);
    bool FiltroGrillaEventos(QObject* objeto, QEvent* evento);
    void MarcaEntrada(QMenu* menu, int entrada);
    void PintaCelda(int fila, int columna, bool marcada);
    void CeldaCambiada();
    void EntraCelda();
    // The "Excel" button: the current result to a workbook (excel_button.cpp).
    void ExportarAExcel();

    // engine.cpp
    void CargarPaginasInterna();
    // Loads the selected page; false when nothing was loaded. With `avisar`, the
    // page-loaded event follows.
    bool CargarGridInterna(bool avisar);
    void MostrarPagina(bool cargar);
    void LlenaPaginas(long paginas);
    void ArmarOrderBy();
    // The status line's sort: each column's title and direction.
    void MuestraOrden();
    void AcomodaLeyendas();
    std::string ListaDeColumnas();
    void MuestraResultado(ado::Recordset& rs);
    long PaginaElegida() const;
    // finishing.cpp
    void SincronizarControles();
    // look.cpp
    void PintarFila(int Fila);
    void DespintarFila(int Fila);

    // Property values.
    std::string sql_;
    std::string primaryKey_ = "ID";
    int find_ = 2;
    int order_ = 1;
    long alignCommandBar_ = 2;
    long alignFilterBar_ = 1;
    long pageSize_ = 4000;
    bool anchoColFijo_ = false;
    std::string camposSel_;
    std::string campos_;
    std::string ordinalSel_;
    bool columnas_ = false;
    bool ocultarOrdenar_ = false;
    std::string orderBy_;
    int ordenSent_ = 0;
    // A sort was asked for (an image, the host): the next load builds OrderBy anew.
    bool ordenPedido_ = false;
    int formatDate_ = 103;

    // Private state shared by the control's parts.
    long paginaActual_ = 1;
    long ultimaPagina_ = 0;
    long totalRegistros_ = 0;
    std::string filtroGrilla_;
    std::vector<std::string> filtrosLeidos_;  // each search of filtroGrilla_, as the user asked it
    std::string condicionWhere_;
    std::string sqlCompleto_;
    bool cancelarCarga_ = false;
    bool suspenderCarga_ = false;
    std::string columnasFecha_;
    std::string listaCampos_;
    std::string listaCamposSel_;
    int colOrden_ = 0;
    std::string tablaOrigen_;
    std::vector<ParCampoValor> equivalencias_;
    bool equivalenciasArmadas_ = false;
    EstadoExcel excel_;  // the control's own export state

    // Inner grid: presses of Up on the first row and of Down on the last row;
    // the current cell as the last enter-cell saw it.
    int contArriba_ = 0;
    int contAbajo_ = 0;
    int filaAnterior_ = -1;
    int columnaAnterior_ = -1;
    bool moviendoCelda_ = false;

    bool cargando_ = false;      // a count or a page load is running
    bool paginaVacia_ = false;   // the last page load found no rows
    std::string ultimaSentencia_;
    long filasLeidas_ = 0;
};

}  // namespace controls::pagedgrid
