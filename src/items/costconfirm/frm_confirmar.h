// FrmConfirmar ("Confirmar Actualización"): the confirmation of a cost change.
// In quotation mode it lists the quotations that use the edited article and,
// authorised, re-costs them and rewrites their articles' cost and first class
// price; in components mode (Insumos) it lists the articles that depend on the
// edited one and, authorised, runs the cost propagation. One authorisation is
// one transaction on the main connection, or, when the dialog only records
// its work (DiferirTrabajo), part of the caller's open transaction.
#pragma once

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

#include "platform/ado/ado.h"
#include "platform/vb/resume.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace items {

class VentanaArticulos;
class PreciosDeLista;

class FrmConfirmar : public QDialog {
public:
    explicit FrmConfirmar(VentanaArticulos& ventana, QWidget* parent = nullptr);
    ~FrmConfirmar() override;

    // ---- Public variables ----
    std::string pMonedaOriginal;
    bool HayDatos = false;
    bool Insumos = false;
    bool gCancelo = false;
    // Set before showing: "&Autorizar" does not run the work but leaves it in
    // TrabajoAutorizado, for a caller that runs it in its own transaction.
    bool DiferirTrabajo = false;
    // The recorded work: runs inside the caller's open transaction, raises the
    // first error of a step without a box, false when it was given up.
    std::function<bool()> TrabajoAutorizado;

    // ---- Controls ----
    QLabel* LblTitulo;
    QTreeWidget* LvwActualizar;
    QProgressBar* PBActualizando;
    QPushButton* cmdAutorizar;
    QPushButton* cmdCancelar;

    // ---- Members ----
    void Form_Load();
    void Form_Activate();
    // Whether the window's article has anything to list (quotations, or
    // articles made of it), read as the dialog reads it, its failures told
    // in the same error dialog; no dialog is built for it.
    static bool HayQueConfirmar(VentanaArticulos& ventana, bool Insumos);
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
    static std::string SentenciaInsumos(const std::string& codigo);
    // The article's code (25 wide) and the list to confirm opened in `rs`;
    // each step under the error dialog.
    static void AbreLista(VentanaArticulos& ventana, bool Insumos, std::string& Codigo, ado::Recordset& rs);
    std::string MonedaVentana() const;
    // A failed step: the error dialog, or, for recorded work, no box: the
    // error is kept and the work ends.
    vb::Resume FalloDePaso(const vb::ErrObject& e);
    bool EjecutaDiferido();

    VentanaArticulos& ventana_;
    std::string CodigoArticulo;
    ado::Recordset rsLista;
    ado::Currency mCostoCotizacion;
    ado::Currency mPrecioCotizacion;
    std::unique_ptr<PreciosDeLista> Totales;
    bool cerrando_ = false;
    bool ejecutandoDiferido_ = false;
    vb::ErrObject errorDiferido_;
};

// The save command's use of the dialog: a fresh dialog (Insumos as given), its
// title for the article, the currency, and, when there is something to
// confirm, shown modally as "FrmConfirmar". Gives HayDatos; Cancelo receives
// gCancelo. With Trabajo, an authorisation runs nothing: Trabajo receives its
// work (it keeps the dialog alive until it is released), nullptr when nothing
// was authorised.
bool ConfirmaCambioCosto(VentanaArticulos& ventana, bool Insumos, bool& Cancelo,
                         std::function<bool()>* Trabajo = nullptr);

}  // namespace items
