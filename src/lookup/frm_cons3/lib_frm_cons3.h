// Lib_FrmCons3 ("Consulta..."): the list lookup dialog. It runs one SELECT
// statement and shows its rows, one column per field, with a search box over
// each column; F5 in a box narrows the statement and reads again. The engine
// sets the public values, loads it (Form_Load), shows it modally as
// "Lib_FrmCons3" and reads ValorDevuelto, Valores and Cantidades after it has
// hidden itself. With an empty sql the caller fills the list itself.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

#include "lookup/dialog_values.h"
#include "lookup/lookup_engine.h"
#include "platform/ado/ado.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform::ui {
class FlexGrid;
}

namespace lookup {

// sql, CampoDevuelto, ValorDevuelto, Valores and the other values the engine
// sets and reads: ValoresDialogoConsulta, shared with the tree dialog.
// A column's caption from its field's name: "razon_social" reads "Razon Social";
// a name without underscores stays as it is.
QString LeyendaDeColumna(const QString& nombre);

class Lib_FrmCons3 : public QDialog, public ValoresDialogoConsulta {
public:
    explicit Lib_FrmCons3(QWidget* parent = nullptr);
    ~Lib_FrmCons3() override;

    // ---- Public values ----
    ado::Value StkNivel1, StkNivel2, StkNivel3, StkNivel4;  // Windows colour numbers (number or text)
    std::string MuestraStock;                                // "SI": stock colours on article rows
    std::string ValoresDefault;  // "|v1|v2|": rows to start ticked; "@10" widens columns
    bool CfgUsaConsultaLIKE = false;
    bool GrabarCfg = false;
    bool UsarUDBC = false;

    // ---- Controls ----
    QPushButton* CmdNuevo;
    QPushButton* CmdTodos;
    QPushButton* CmdConfigurar;
    QLabel* Label1;
    QWidget* picFields;
    std::vector<QComboBox*> CmbSearch;  // one per field, by the field's position
    QTreeWidget* ListView1;
    QScrollBar* HScroll1;
    QFrame* Frame1;
    QPushButton* CmdAceptar;
    QPushButton* CmdCancelar;
    QPushButton* CmdNueva;
    platform::ui::FlexGrid* MSFlexGrid1;  // similar articles of the clicked article row; hidden at start

    // ---- Internal state (read by the engine and by tests) ----
    bool ConsultaDeArticulos = false;
    bool ConsultaConImagen = false;
    std::string TablaConsultada;
    std::string SentenciaOriginal;
    std::string SentenciaBase;
    std::string ClausulaFinal;
    int IndiceBusqueda = 0;

    // ---- Methods ----
    // The opening: columns, search boxes and rows rebuilt from sql.
    void Form_Load();
    void Form_Unload();
    void OrdenarPorFecha(const std::string& Cual);
    void CalcularAncho();
    void Leer(long Cdesde, bool Cuantas);
    bool existeEnImage(const std::string& Key) const;
    void Encolumnar();
    // 1-based index of the first row whose text in column Clave (0-based)
    // begins with QueValor (trimmed, letter case aside); 0 when none.
    long Busqueda(int Clave, const std::string& QueValor);
    // 1-based number of the first column whose trimmed caption equals the
    // trimmed name, letter case aside; 0 when none.
    int IndiceColumna(const std::string& Columna) const;
    // The field a column shows (its header reads the field's name as words).
    std::string NombreDeColumna(int i) const;

    // Column widths in twips, columns numbered from 1.
    double AnchoColumna(int columna) const;
    void AnchoColumna(int columna, double twips);
    // Whether the list keeps its rows sorted, by which column (0-based) and order.
    bool Ordenada() const { return ordenada_; }
    int ClaveOrden() const { return claveOrden_; }
    bool OrdenDescendente() const { return descendente_; }
    // The width, in twips, the opening gave the window.
    double AnchoVentana() const;
    void AnchoVentana(double twips);

    // ---- Similar articles ----
    // The related articles of the code (either direction), with stock,
    // abbreviated description, brand and supplier code, then the hint row.
    // An empty code leaves the grid as it is.
    void CargaArticulosSimilares(std::string& Codigo);
    // Empty grid: 2 rows, 7 columns, headers and widths.
    void InicializaGridSimilares();
    // For the selected row: hides the grid when the article has no relation,
    // else places it near the row (above it in the lower half) and fills it.
    void TieneSimilares();

    // ---- Events ----
    void CmbSearch_GotFocus(int Index);
    void CmbSearch_LostFocus(int Index);
    void CmbSearch_Change(int Index);
    void CmbSearch_KeyDown(int Index, int KeyCode, int Shift);
    void ListView1_KeyDown(int KeyCode, int Shift);
    void ListView1_ColumnClick(int columna);  // 1-based
    void ListView1_DblClick();
    void ListView1_ItemClick();  // a row clicked: similar articles of an article lookup
    // Double click or Enter in the similar grid: its row's code becomes the
    // result; a row without a code empties it and keeps the dialog open.
    void MSFlexGrid1_DblClick();
    void MSFlexGrid1_KeyPress(int KeyAscii);
    // Keys the window sees before its controls; true when consumed.
    bool Form_KeyDown(int KeyCode, int Shift);
    void Form_Resize();
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    void CmdNueva_Click();
    void CmdTodos_Click();
    void CmdNuevo_Click();
    void CmdConfigurar_Click();

    // The option choosers fill the list themselves (after Form_Load with an
    // empty sql); this applies the list's own sorting then.
    void AplicaOrden();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void reject() override;

private:
    void Disposicion();  // controls at their design places
    void CreaCajaBusqueda(int indice);
    void LeerAnchos();
    void GrabarAnchos();
    void Cierra(int resultado);
    std::string TextoColumna(QTreeWidgetItem& fila, int columna) const;  // columna 1-based
    ado::Value ColorDeFila(const ado::Recordset& rs) const;
    double Cantidad(QTreeWidgetItem& fila, int columnaCantidad) const;

    ado::Recordset RsConsulta;
    std::vector<long> camposDeColumna_;  // field index shown in each column
    std::string ordenFecha_;             // an ORDER BY of a date re-ordering, kept apart from sql
    bool ordenada_ = false;
    int claveOrden_ = 0;
    bool descendente_ = false;
    bool cargando_ = false;
};

}  // namespace lookup
