// FrmConfirmar ("Confirmar Actualización"): the confirmation of a cost change.
// In quotation mode it lists the quotations that use the edited article and,
// authorised, re-costs them and rewrites their articles' cost and first class
// price; in components mode (Insumos) it lists the articles that depend on the
// edited one and, authorised, runs the cost propagation. One authorisation is
// one transaction on the main connection.
#pragma once

#include <QDialog>

#include <memory>
#include <string>

#include "platform/ado/ado.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace items {

class VentanaArticulos;
class clsTotales;

class FrmConfirmar : public QDialog {
public:
    explicit FrmConfirmar(VentanaArticulos& ventana, QWidget* parent = nullptr);
    ~FrmConfirmar() override;

    // ---- Public variables ----
    std::string pMonedaOriginal;
    bool HayDatos = false;
    bool Insumos = false;
    bool gCancelo = false;

    // ---- Controls ----
    QLabel* LblTitulo;
    QTreeWidget* LvwActualizar;
    QProgressBar* PBActualizando;
    QPushButton* cmdAutorizar;
    QPushButton* cmdCancelar;

    // ---- Members ----
    void Form_Load();
    void Form_Activate();
    // Every article that depends, at any level, on the edited one, each once,
    // at its last place in the level order, separated by ",".
    void BuscaInsumos(const std::string& Sentencia, std::string& Finales);
    // Re-costs the current quotation row of the list.
    void Totaliza_Cotizar();
    void cmdAutorizar_Click();
    void CmdCancelar_Click();

    // The figures of the last re-costed quotation.
    ado::Currency CostoCotizacion() const { return mCostoCotizacion; }
    ado::Currency PrecioCotizacion() const { return mPrecioCotizacion; }

protected:
    void showEvent(QShowEvent* evento) override;
    // No close box and no Escape: "&Autorizar" and "&Cancelar" close it.
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void InicializaLista();
    void AgregaArticulosLista(const std::string& Codigos);
    // The authorisation's work; false when the operator gave it up.
    bool AutorizaCotizaciones();
    bool AutorizaInsumos();
    std::string SentenciaInsumos(const std::string& codigo) const;
    std::string MonedaVentana() const;

    VentanaArticulos& ventana_;
    std::string CodigoArticulo;
    ado::Recordset rsLista;
    ado::Currency mCostoCotizacion;
    ado::Currency mPrecioCotizacion;
    std::unique_ptr<clsTotales> Totales;
    bool cerrando_ = false;
};

// The save command's use of the dialog: a fresh dialog (Insumos as given), its
// title for the article, the currency, and, when there is something to
// confirm, shown modally as "FrmConfirmar". Gives HayDatos; Cancelo receives
// gCancelo.
bool ConfirmaCambioCosto(VentanaArticulos& ventana, bool Insumos, bool& Cancelo);

}  // namespace items
