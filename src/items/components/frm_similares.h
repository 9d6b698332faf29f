// FrmSimilares ("Articulos Similares para la Venta"): the similar articles of
// one article. The left list (MSFlexGrid5, edited cell by cell through the
// cell editor txtEdit) holds the articles this one lists as similar; the right
// one (MSFlexGrid1, read-only) the articles that list this one. "&Grabar"
// replaces this article's rows of b_articulos_equivalencias in one
// transaction; "F5 - Consultar" (or F5) looks an article up for the current
// row. It runs beside the item window, which opens it with MostrarSimilares.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::ui {
class FlexGrid;
}

namespace items {

class FrmSimilares : public QDialog {
public:
    explicit FrmSimilares(QWidget* parent = nullptr);
    ~FrmSimilares() override;

    // ---- Public members ----
    std::string iIdarticulo;  // the article whose list is edited; read when the window loads
    // Fills both lists for the code: rows of the table, each with its description.
    void CargaArticulos(const std::string& Codigo);
    // Both grids emptied: 2 rows, 3 columns, headers and widths.
    void InicializaGrids();
    // Binds the editor to the column's field: column 1 is "IdArticulo" (looked
    // up in Quendaril); other columns change nothing.
    void TextPropiedades(QLineEdit* Editor, long Columna);
    // Opens the editor over the grid's current cell: a character above 32 starts
    // the text, 0 to 32 (Enter, Backspace, blank, double click) edit the cell's text.
    void MsflexGridEdt(platform::ui::FlexGrid* Grid, QLineEdit* Editor, int KeyAscii);
    // After a key that ended an edit: Enter and Escape back to the grid, Up and
    // Down move the current row.
    void EditKeyCode(platform::ui::FlexGrid* Grid, QLineEdit* Editor, int KeyCode, int Shift);
    // Insert: an empty row below the current one; Delete: the current row goes
    // (the header and one row always stay).
    void MsflexKey(platform::ui::FlexGrid* Grid, int KeyCode);
    // The typed code (any code form ExisteArticulo knows) becomes the article
    // code with its description in the current row, and a new empty row
    // follows; an empty or unknown code is refused with a message.
    void CampoValida(QLineEdit* Editor);

    // ---- Controls ----
    QLabel* LblDescripcion;
    QLabel* LblDesc;
    platform::ui::FlexGrid* MSFlexGrid5;
    platform::ui::FlexGrid* MSFlexGrid1;
    QLineEdit* txtEdit;
    QPushButton* CmdGrabar;
    QPushButton* CmdConsultar;
    QPushButton* CmdSalir;

    // ---- Events ----
    // The opening: headings, lists and theme, for iIdarticulo. Showing the
    // window runs it; so does a new request while it is open.
    void Form_Load();
    // Keys the window sees first; true when consumed (F5).
    bool Form_KeyDown(int KeyCode, int Shift);
    void CmdGrabar_Click();
    void CmdConsultar_Click();
    void CmdSalir_Click();
    void MSFlexGrid5_Click();
    void MSFlexGrid5_DblClick();
    void MSFlexGrid5_EnterCell();
    void MSFlexGrid5_LeaveCell();
    void MSFlexGrid5_GotFocus();
    void MSFlexGrid5_KeyDown(int KeyCode, int Shift);
    void MSFlexGrid5_KeyPress(int KeyAscii);
    void txtEdit_GotFocus();
    void txtEdit_KeyDown(int KeyCode, int Shift);
    // The character the editor receives; 0 drops it.
    int txtEdit_KeyPress(int KeyAscii);

    // ---- State read by the opener and by tests ----
    // The code the headings and lists were loaded for, under which the list is saved.
    const std::string& CodigoCargado() const { return codigoCargado_; }
    // Set when the last code check refused the text.
    bool ErrorDeCampo() const { return errorCampo_; }

protected:
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void Disposicion();
    // The editor's text into the cell it was opened over; the editor hidden.
    void DejaEditor();

    std::string codigoCargado_;
    bool errorCampo_ = false;
    int filaEditor_ = 1, colEditor_ = 1;  // the cell the editor was opened over
};

// The single shared instance the item windows open.
FrmSimilares& gFrmSimilares();
// The item windows' "Art Similares" button: the trimmed code into the shared
// instance, shown without waiting; already open, it reloads for the new code.
void MostrarSimilares(const std::string& Codigo);

// The save's batch: the article's own relations deleted, then one insert per
// code, every code padded to 25 and quoted as a literal.
std::string SentenciaGrabarSimilares(const std::string& Codigo, const std::vector<std::string>& Similares);

}  // namespace items
