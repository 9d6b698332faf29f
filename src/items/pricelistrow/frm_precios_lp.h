// FrmPreciosLP ("Lista de Precios"): edits one checked row of the standard item
// window's price-list views: its cost, eight class prices and currency. The
// opener sets the four public values, the title, loads it and shows it
// modally (MostrarPreciosLP). "&Aceptar" writes the boxes into the row as
// typed; "&Cancelar" unchecks the row. Nothing is written to the database.
#pragma once

#include <QDialog>

#include <cstdint>
#include <string>

#include "platform/ado/value.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace items {

class VentanaArticulos;

class FrmPreciosLP : public QDialog {
public:
    explicit FrmPreciosLP(QWidget* parent = nullptr);

    // ---- Public values, set by the opener before Form_Load ----
    QTreeWidget* Lvw = nullptr;            // "LvwCompras": a purchase list; any other: a sale list
    QTreeWidgetItem* Item = nullptr;       // the row
    VentanaArticulos* frmMA_Articulos = nullptr;
    ado::Currency TasaIVAArt;              // the article's IVA rate, percent

    // ---- Controls ----
    QLabel* lblTitulo;
    QGroupBox* Frame1;
    QLabel* Label1;
    QLineEdit* txtFields[9];               // 0-7 "Precio1".."Precio8", 8 "COSTO"
    QLabel* lblPrecio[8];                  // lblPrecio1..lblPrecio8
    QLabel* Label7;
    QComboBox* cboMoneda;
    QPushButton* cmdDatosAct;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;

    // ---- Members ----
    // Labels, decimals, the row's values, the currency list, locks, theme.
    void Form_Load();
    // The class-1 / class-2 rule on the box being left.
    void CampoValida(QLineEdit& campo);
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    void cmdDatosAct_Click();

    // The box bound to a column (letter case ignored); null when none.
    QLineEdit* Caja(const std::string& columna) const;
    int16_t Decimales() const { return mDecimales; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    // Escape does not close it: "&Aceptar" and "&Cancelar" are the only ways out.
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void MuestraDatosLista();
    void LlenaMonedas();
    void BloqueaPreciosLista();
    void ControlaAceptar();
    // Focus colours and keys of the boxes and of the currency box.
    bool EventoCaja(QLineEdit& caja, QEvent* evento);
    bool EventoMoneda(QEvent* evento);
    void Form_Activate();

    int16_t mDecimales = 0;
};

// The check handler of the item window's price-list views: on a row just
// checked, sets the dialog's values from the window (TasaIVAArt from the field
// "tasaiva"), its title "Ingrese las clases de precios para la lista de precios "
// + the row's list name, loads it and shows it modally as "FrmPreciosLP".
// An unchecked row opens nothing.
void MostrarPreciosLP(VentanaArticulos& ventana, QTreeWidget& Lvw, QTreeWidgetItem& Item);

}  // namespace items
