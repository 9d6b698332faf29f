// frmArtTalles, the variants window: the variant articles of one parent
// article by sex (or side), size (or measure) and colour, laid out as a wizard
// of five tabs: the sexes, the sizes and the colours to tick, the variants in a
// grid and their stock. The standard item window opens it modally after
// setting pLados, pCodArtPadre, pDescPadre and the procedence reader, calls
// Form_Load and shows it; it reads nothing back.
//
// Its code is split by concern: frm_art_talles_layout.cpp the controls, keys
// and closing; frm_art_talles_tabs.cpp the load, the tab flow, the colour-list
// view and the progress line; frm_art_talles_catalogs.cpp the three lists and
// the size and colour entry; frm_art_talles_grid.cpp the variant grid's layout,
// loading and painting; frm_art_talles_generation.cpp the generation from the
// ticks and the suspension of unticked variants. The routines that need no
// window live beside them (catalogs.h, variant_records.h, variant_generation.h,
// variant_condition.h).
#pragma once

#include <QColor>

#include <array>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "items/forms/form_base.h"
#include "items/variants/variant_grid_save.h"
#include "items/variants/variant_save.h"
#include "platform/ado/ado.h"

class QCheckBox;
class QColorDialog;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace platform::ui {
class FlexGrid;
}

namespace items::variantes {

enum class Catalogo;

class FrmArtTalles : public ventana::FormularioBase {
public:
    explicit FrmArtTalles(QWidget* parent = nullptr);
    ~FrmArtTalles() override;

    // ---- Public members, set by the opener ----
    std::string pCodArtPadre;         // the parent's code as the opener's field shows it
    std::string pDescPadre;           // the parent's description
    std::string pCodArtSeleccionado;  // the variant whose row is highlighted; empty for none
    bool pLados = false;              // True: side and measure mode; False: sex and size mode
    // Reads the standard item window's UsaProcedenciaComoId; asked at every use.
    // None: procedence mode is off.
    std::function<bool()> UsaProcedenciaComoId;

    // ---- Window ----
    // The load: captions, lists, grid, the stored variants ticked and listed,
    // the first tab, the colour-list view, painting and theme. Run again on the
    // open window it rebuilds everything from scratch. Errors reach the caller.
    void Form_Load();
    // The tab captions and visibility, then the mode's captions and hints.
    void cargaLabels();
    // The progress line under the tabs: "Espere (" glyph ") " and the text, the
    // glyph turning through "@", "0", "O", "o" at every call; Apagar hides it.
    // Pending window events run meanwhile (every 10 ms at most while lines
    // follow each other, and when the line goes).
    void mensaje(const std::string& Cual, bool Apagar);

    // ---- Lists and catalogues ----
    void cargaSexos();
    void cargaTalles();
    void cargaColores();
    // Ticks the sex or side entry of the key (letter case aside).
    void tildaSexo(const std::string& Clave);
    std::string CodigoTalle(const std::string& Nombre) const;
    std::string CodigoColor(const std::string& Nombre) const;
    std::string NuevoTalle() const;
    std::string NuevoColor() const;
    std::string obtenerTalle(const std::string& CodigoVariante) const;
    std::string obtenerColor(const std::string& CodigoVariante) const;
    // Finds or creates the size ("TALLE_ART_") or colour ("COLOR_ART_") of a
    // name and lists a new one; the name, or empty for a blank text or a
    // database refusal (shown).
    std::string agregarColorTalle(const std::string& Prefijo, const std::string& Texto);
    // The key of a sex or side typed as "K - WORD", "WORD" or "K", added to the
    // list for as long as the window is open when neither its key nor its
    // caption is there; empty for a blank text or key.
    std::string agregarSexo(const std::string& Texto);
    bool existeSexo(const std::string& Clave, const std::string& Leyenda) const;

    // ---- Variant grid ----
    // The grid emptied: 11 columns, the header row and one empty row.
    void InicializaGrid();
    // Appends the parent's stored variants that the grid does not list yet, in
    // code order, then paints the grid.
    void cargarArticulos();
    // Fills the row from the article any of its codes finds; nothing when none.
    void cargarFila(int Fila, const std::string& Codigo);
    std::string textoProcedencia(const std::string& Sexo, const std::string& Talle) const;
    void actualizarProcedencia(int Fila);
    void colorearCeldaWeb(int Fila);
    void colorearFila(int Fila);
    void colorearGrilla();

    // ---- Generation ----
    // One grid row per ticked sex x size x colour, then the stored variants
    // not generated; with `suspende`, first the stored variants of every
    // unticked entry are suspended.
    void generar(bool suspende);
    void suspenderSexo(const std::string& Tipo);
    void suspenderTalle(const std::string& Talle);
    void suspenderColor(const std::string& Color);

    // ---- Save ----
    // "Grabar": every row with a code written as one statement list (an
    // UPDATE of the stored article of its key, else an INSERT copying the
    // parent), after every row's bar code passed its check; in procedence mode
    // GrabarArtProcedencia. Nothing is written when anything fails.
    void cmdGrabarArticulos_Click();
    void GrabarArtProcedencia();
    // Whether a bar code may be used on the grid's current row: no two rows
    // share one, and no other article carries it. A refusal is shown (the
    // progress notice closed first with `cierraCartel`).
    bool validarCodigoBarra(const std::string& Barra, bool cierraCartel);
    // The web check (procedence mode): set from the parent and its variants,
    // red when they differ; a click marks every row and the window changed;
    // its value written to the parent and its variants.
    void cargarMostrarWeb();
    void chkMostrarWeb_Click();
    void marcarMostrarWeb(bool valor);
    // True when written or nothing to write; a refusal is shown.
    bool grabarMostrarWeb();

    // ---- Events ----
    void SSTab1_Click(int PreviousTab);
    void cmbVista_Click();
    // The keys the window sees before the focused control; KeyCode 0 consumes.
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void cmdSalir_Click();
    void cmdVolver_Click();
    void cmdContinuar_Click();
    void cmdGenerar_Click();
    void LstSexo_Click();
    void lstTalles_Click();
    void lstColores_Click();
    void CmdNuevo_Click();
    void CmdNuevocol_Click();
    void cmdNuevoTalle_Click();
    void cmdNuevoColor_Click();
    void cmdSelColor_Click();
    void cmdEliminarTalle_Click();
    void cmdEliminarColor_Click();

    // ---- Parent article, similar articles, stock matrix, renumbering ----
    // (frm_art_talles_parent.cpp, frm_art_talles_similar.cpp, stock_matrix.cpp,
    // renumber.cpp)
    // In procedence mode, moves the window from a variant to the parent its
    // Procedencia names, remembering the variant as the chosen one.
    void cargarDatosPadre();
    // F5 on a grid cell: the consult frame for the sex, size and colour
    // columns, the article lookup for the others.
    void consultarCelda();
    void prepararConsulta(int Tipo);
    void abrirConsulta(int Fila, int Columna, const std::string& Texto);
    void filtrarConsulta();
    void elegirConsulta();
    void agregarDesdeConsulta();
    std::string filtroDescripcion() const;
    void buscarSimilares();
    bool existeEnGrilla(const std::string& Codigo) const;
    int primeraFilaLibre();
    void agregarArticulo(const std::string& Codigo);
    bool hayArticulosEnGrilla() const;
    // A new parent copied from the current one; false (shown) when refused.
    bool crearArticuloPadre(const std::string& Codigo, const std::string& Descripcion);
    void mostrarCrearPadre();
    void ocultarCrearPadre();
    void cmdBuscarart_Click();
    void cmdCrearArt_Click();
    void cmdAceptarCrearArt_Click();
    void cmdCancelarCrearArt_Click();
    void cmdCambiarArt_Click();
    void cmdSeleccionarTodoConsultar_Click();
    void cmdDeseleccionarTodoConsultar_Click();
    void cmdPasarConsultar_Click();
    void txtConsultar_KeyDown(int& KeyCode);
    void lstConsultar_KeyDown(int& KeyCode);
    void txtCrearCodigo_KeyDown(int& KeyCode);
    void txtCrearDescripcion_KeyDown(int& KeyCode);
    // The stock matrix of tab 4: sizes across, colours down, in each cell the
    // summed stock of the variants that fall on it.
    void MostrarStock();
    int queFila(const std::string& Color) const;
    int queColumna(const std::string& Talle) const;
    double obtnerStock(const std::string& codigo) const;
    void cmdExcel_Click();
    // The hidden repair command: asks the access code, then Renumerar.
    void CmdVelmoro_Click();
    // Codes for catalogue entries without one, name-carrying variant codes
    // turned into catalogue codes, descriptions rebuilt; one transaction.
    void Renumerar();
    int TipoConsulta() const { return tipoConsulta_; }
    QLineEdit* txtConsultar = nullptr;
    QTreeWidget* lstConsultar = nullptr;
    QPushButton* cmdSeleccionarTodoConsultar = nullptr;
    QPushButton* cmdDeseleccionarTodoConsultar = nullptr;
    QPushButton* cmdPasarConsultar = nullptr;
    QLineEdit* txtCrearCodigo = nullptr;
    QLineEdit* txtCrearDescripcion = nullptr;
    QPushButton* cmdAceptarCrearArt = nullptr;
    QPushButton* cmdCancelarCrearArt = nullptr;

    // ---- State read by tests ----
    bool HayCambios() const { return hayCambios_; }
    bool CambioWeb() const { return cambioWeb_; }
    bool CambiandoSolapa() const { return cambiandoSolapa_; }
    // txtColor's back colour, a colour number.
    long ColorElegido() const { return colorTxtColor_; }

    // ---- Controls ----
    QTabWidget* SSTab1 = nullptr;
    // Tab 0
    QLabel* Label6 = nullptr;
    QListWidget* LstSexo = nullptr;
    QLabel* Label7 = nullptr;
    // Tab 1
    QLabel* Label2 = nullptr;
    QListWidget* lstTalles = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* lblNombreTalle = nullptr;
    QLineEdit* txtNombreTalle = nullptr;
    QLabel* lblCodTalle = nullptr;
    QLabel* lblEstadoTalle = nullptr;
    QPushButton* CmdNuevo = nullptr;
    QPushButton* cmdNuevoTalle = nullptr;
    QPushButton* cmdEliminarTalle = nullptr;
    // Tab 2
    QLabel* lblColores = nullptr;
    QListWidget* lstColores = nullptr;
    QLabel* lblVista = nullptr;
    QComboBox* cmbVista = nullptr;
    QLabel* lblHintColores = nullptr;
    QLabel* lblNombreColor = nullptr;
    QLineEdit* txtNombre = nullptr;
    QLabel* lblColor = nullptr;
    QLineEdit* txtColor = nullptr;
    QPushButton* cmdSelColor = nullptr;
    QLabel* lblCodColor = nullptr;
    QLabel* lblEstadoColores = nullptr;
    QPushButton* CmdNuevocol = nullptr;
    QPushButton* cmdNuevoColor = nullptr;
    QPushButton* cmdEliminarColor = nullptr;
    QColorDialog* cdlColor = nullptr;  // made on first use
    // Tab 3
    QLabel* lblArticulos = nullptr;
    platform::ui::FlexGrid* MSFlexGrid1 = nullptr;
    QLineEdit* txtEdit = nullptr;
    QPushButton* cmdGrabarArticulos = nullptr;
    QPushButton* cmdBuscarart = nullptr;
    // Tab 4
    platform::ui::FlexGrid* MSFlexGrid2 = nullptr;
    // Step buttons, hidden
    QPushButton* cmdVolver = nullptr;
    QPushButton* cmdContinuar = nullptr;
    QPushButton* cmdGenerar = nullptr;
    // Outside the tabs
    QGroupBox* frmInfo = nullptr;
    QLabel* lblIdarticulo = nullptr;
    QLabel* lblDetalle = nullptr;
    QPushButton* cmdCambiarArt = nullptr;
    QPushButton* cmdCrearArt = nullptr;
    QCheckBox* chkMostrarWeb = nullptr;
    QGroupBox* fraCrearArt = nullptr;
    QGroupBox* frmConsultar = nullptr;
    QPushButton* cmdExcel = nullptr;
    QPushButton* cmdSalir = nullptr;
    QPushButton* CmdVelmoro = nullptr;
    QLabel* lblmensaje = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void Disposicion();
    void PaginaSexo(QWidget* pagina);
    void PaginaTalles(QWidget* pagina);
    void PaginaColores(QWidget* pagina);
    void PaginaArticulos(QWidget* pagina);
    void Conecta();
    void prepararSolapas();
    void mostrarPadre();
    bool usaProcedencia() const;
    // Sets the current tab; the tab-change event follows when it changes.
    void PonSolapa(int indice);
    // lstColores in report view (one column as wide as the list less 300
    // twips) or in list view.
    void VistaColores(bool detalle);
    // The colour entry's colour box.
    void PonColorElegido(long color);
    // The cells of a grid row.
    using FilaGrilla = std::array<std::string, 11>;
    // Columns 0 to 9 of a grid row from an article record and its sex, size
    // and colour.
    FilaGrilla FilaDeRegistro(ado::Recordset& rs, const std::string& sexo, const std::string& talle,
                              const std::string& color) const;
    void PonFila(int fila, const FilaGrilla& celdas);
    // Fills the grid's empty last row and as many rows after it as needed,
    // the grid growing once and still ending in an empty row; the first of
    // the rows written.
    int AgregaFilas(const std::vector<FilaGrilla>& filas);
    // Holds the grid's drawing back for a scope.
    class SinRedibujo {
    public:
        explicit SinRedibujo(platform::ui::FlexGrid& g);
        ~SinRedibujo();
        SinRedibujo(const SinRedibujo&) = delete;
        SinRedibujo& operator=(const SinRedibujo&) = delete;

    private:
        platform::ui::FlexGrid& g_;
        bool antes_;
    };
    // The colour-list view setting written.
    void GrabaVistaColores(bool detalle);
    // One generated variant: its sex key, size and colour names and code.
    struct Generada {
        std::string sexo, talle, color, codigo;
    };
    // The grid laid out afresh with one row per generated variant, then the
    // stored variants not listed; the grid tab made current.
    void LlenaGenerados(const std::vector<Generada>& combinaciones);
    bool ListaTieneTilde(const QListWidget* lista) const;
    // The sexes, sizes and colours of the grid's variants that are not
    // suspended: ticked (`muestra`, the load), or taken as the ticks the
    // stored variants give (after a save).
    void TildesDeGrilla(bool muestra);
    // The cells of a grid row.
    FilaVariante FilaDeGrilla(int fila) const;
    // Writes the rows (codes from column 2, or the procedence texts of column
    // 9); true when saved.
    bool GrabaFilas(bool procedencia);
    // The web flag of the parent and its variants as the check holds it.
    std::string SentenciaWeb() const;
    void PintaLeyendaWeb(long color);
    void WebGrabada();
    // Every list entry whose trimmed text is the name, letter case aside.
    void QuitaEntradas(QListWidget* lista, const std::string& nombre);
    void AgregaColorALista(const std::string& nombre, long color);
    // The controls of one catalogue's entry step.
    struct EntradaDeCatalogo {
        Catalogo catalogo;
        QListWidget* lista;
        QLineEdit* nombre;
        QLabel* codigo;
        QLabel* estado;
    };
    EntradaDeCatalogo Entrada(Catalogo catalogo) const;
    // The entry renamed in the catalogue and its list, the box emptied for
    // the next; a refusal is shown and leaves the boxes as they are.
    void RenombraEnLista(const EntradaDeCatalogo& e, const std::string& codigo, const std::string& nombre,
                         const std::string& viejo, const std::string& color);
    // The entry in the name box deleted from the catalogue and its list unless
    // an article uses it; false when nothing was deleted.
    bool EliminaDeLista(const EntradaDeCatalogo& e, const char* sinNombre, const char* enUso);

    // The consult frame and the parent frame (frm_art_talles_parent.cpp).
    void DisposicionPadre();
    void ConectaPadre();
    // Each button's click to its handler, run as the event routine named
    // after the button.
    using Manejador = void (FrmArtTalles::*)();
    void ConectaBotones(std::initializer_list<std::pair<QPushButton*, Manejador>> botones);
    // The consult's value into its grid cell, the frame hidden, the cell current.
    void PonValorConsulta(const std::string& Valor);
    int tipoConsulta_ = 0;
    int filaConsulta_ = 0;
    int columnaConsulta_ = 0;
    bool creandoPadre_ = false;

    bool hayCambios_ = false;
    bool cambiandoSolapa_ = false;
    bool saliendo_ = false;
    bool cargandoWeb_ = false;  // the window sets the web check itself
    bool cambioWeb_ = false;    // the user changed the web check; not written yet
    int solapaPrevia_ = 3;
    int glifo_ = 0;
    std::chrono::steady_clock::time_point ultimosEventos_{};  // when mensaje last let events run
    long colorTxtColor_ = 0xFFFFFF;

    // ==== Grid editing, and the save's check of the rows read ====
public:
    // The editor txtEdit opens over the grid's current cell when its column
    // is editable in the mode (procedence: 1 to 8; otherwise 1, 3, 7, 8): a
    // typed character becomes its text, a control key or a double click
    // brings the cell's text. The grid's focus and a cell change write it;
    // Escape drops it; Enter walks the row, Up and Down move the row (Down to
    // column 0). Every character typed marks the grid changed.
    void MsflexGridEdt(platform::ui::FlexGrid* MsFlexGrid, QLineEdit* Edt, int KeyAscii);
    void EditKeyCode(platform::ui::FlexGrid* MsFlexGrid, QLineEdit* Edt, int KeyCode, int Shift);
    // Keys on the grid: Delete suspends the row's stored article (its exact
    // code) and removes the row while two data rows are left, Insert adds an
    // empty row at the current one, End moves the focus on.
    void MsflexKey(platform::ui::FlexGrid* MsFlexGrid, int KeyCode);
    void TextPropiedades(QLineEdit* texto, int Columna);
    void txtEdit_KeyDown(int& KeyCode, int Shift);
    void txtEdit_KeyPress(int& KeyAscii);
    void MSFlexGrid1_DblClick();
    void MSFlexGrid1_GotFocus();
    void MSFlexGrid1_LeaveCell();
    void MSFlexGrid1_EnterCell();
    // The drag fill of procedence mode: a left-button drag down or up the
    // sex or side column (4) or the colour column (6) copies the anchor
    // cell's text into the rows it covers and marks the grid changed.
    void MSFlexGrid1_MouseDown(int Button, int Shift, float X, float Y);
    void MSFlexGrid1_MouseMove(int Button, int Shift, float X, float Y);
    void MSFlexGrid1_MouseUp(int Button, int Shift, float X, float Y);

private:
    void ConectaGrilla();
    void extenderSeleccion(int Fila);
    void rellenarSeleccion();
    // Remembers the record's article as read; the grid row it gives (column
    // 10 the stored flag).
    FilaGrilla RecuerdaLeida(ado::Recordset& rs);
    void RecuerdaNoGuardada(const std::string& Codigo);
    // Reads the articles of the codes again into the remembered rows.
    void RecuerdaGuardadas(const std::vector<std::string>& Codigos);
    // Tells the operator and, on Yes, reads the grid again; false.
    bool AvisaVarianteCambiada(const std::string& Motivo);
    // The columns a save writes of each stored variant, as the window last
    // read them; a save writes of a row only the cells that differ from that
    // row, and only while its article still holds what was read.
    VariantesLeidas leidas_;
    int colArrastre = -1;
    int filaArrastre = 0;
    bool arrastrando = false;
};

// Ticks or unticks a list entry as the window does by itself: no list
// event follows (a tick the user gives marks the window changed). The tick
// is also the one the stored variants give the entry.
void PonTilde(QListWidgetItem* item, bool tilde);
// The tick the stored variants give an entry, its shown tick left alone:
// a tick the user gives or takes away is one that differs from it.
void PonTildeGuardada(QListWidgetItem* item, bool tilde);
bool TildeGuardada(const QListWidgetItem* item);
// Whether the entry's tick differs from the one the window last saw (the one
// seen is then the new one): a list event that changed no tick (a new text, a
// colour) is no change of the user's.
bool TildeCambiada(QListWidgetItem* item);
// The suite's colour number of a colour.
long NumeroDeColor(const QColor& color);
// The colour dialog shown through the operator seam as "cdlColor", made over
// `dueno` on first use; its colour afterwards, also when it was cancelled (it
// keeps the last one).
long EligeColor(QWidget* dueno, QColorDialog*& dialogo);
// The colour box painted in the colour.
void PintaColor(QLineEdit* caja, long color);
// The colour chosen as EligeColor does, painted in the box and written in it
// as its number.
long EligeColorEnCaja(QWidget* dueno, QColorDialog*& dialogo, QLineEdit* caja);
// An event handler's body as the suite's event routines run it: an error goes
// to the error box with the routine's name.
void Evento(const char* rutina, const std::function<void()>& cuerpo);

}  // namespace items::variantes
