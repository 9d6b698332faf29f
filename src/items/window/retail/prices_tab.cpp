// The retail window's prices sub-tab (DatosTab1): the cost panel's header,
// the supplier's discounts, the freight, the sale lists and their margins,
// the focus, and in price-change draft mode the draft prices compared with
// what the window shows. Also the sub-tab's commands: the hint icon and the
// global price increase.
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/retail/prices_tab_logic.h"
#include "items/window/retail/sale_grid_logic.h"
#include "lookup/account_exists.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"
#include "session/startup_routine.h"

namespace items::ventana {

using platform::suite::gUtilGeneral;
using platform::text::Trim;

namespace {

// The error handler of the sub-tab: a refused focus (5) or a denied
// permission (70) is passed over; any other error goes to the operator
// (retry, ignore, leave).
vb::Resume ErrorPestanaPrecios(const vb::ErrObject& e) {
    if (e.Number == 5 || e.Number == 70) return vb::Resume::Next();
    return vb::Resume(gUtilGeneral().DialogoError(e));
}

}  // namespace

// A click on the hint icon (a friend of the window).
class ClickIconoAyuda : public QObject {
public:
    explicit ClickIconoAyuda(FrmMA_ArticulosSuper& ventana) : QObject(ventana.ImgToolTips), ventana_(ventana) {}

protected:
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease) {
            ventana_.ImgToolTips_Click();
            return true;
        }
        return QObject::eventFilter(obj, e);
    }

private:
    FrmMA_ArticulosSuper& ventana_;
};

void FrmMA_ArticulosSuper::ConectaPestanaPrecios() {
    ImgToolTips->installEventFilter(new ClickIconoAyuda(*this));
    connect(CmdAumentoGlobal, &QPushButton::clicked, this, [this] { CmdAumentoGlobal_Click(); });
}

void FrmMA_ArticulosSuper::ImgToolTips_Click() { txtToolsTips->setVisible(txtToolsTips->isHidden()); }

void FrmMA_ArticulosSuper::DatosTab1() {
    auto campo = [this](const char* columna) { return Campo(columna); };
    vb::Routine([&] {
        vb::RunStep([&] {
            const int i = IndiceDeColumna("IdTipo");
            QLabel* tipo = i < 0 ? nullptr : lblDesc.at(static_cast<size_t>(i));
            const auto lineas = CabeceraCosto(TextoControl(txtFields[0]), TextoControl(txtFields[1]),
                                              TextoControl(txtFields[2]), TextoControl(txtFields[7]),
                                              TextoControl(txtFields[53]), tipo ? tipo->text().toStdString() : "");
            for (size_t n = 0; n < lineas.size(); ++n) LblDesc1[n]->setText(QString::fromStdString(lineas[n]));
        }, ErrorPestanaPrecios);
        vb::RunStep([&] {
            for (const char* c : {"DTO1", "DTO2", "DTO3"})
                if (QWidget* descuento = campo(c)) descuento->setEnabled(false);
        }, ErrorPestanaPrecios);
        vb::RunStep([&] { CalculaFlete(); }, ErrorPestanaPrecios);
        vb::RunStep([&] {
            // The stored discounts stay until another supplier is chosen.
            if (CargandoRegistro || (ArticuloCargado && ComoCargado("cuentaproveedor"))) return;
            std::string proveedor = Trim(TextoCampo("cuentaproveedor"));
            if (proveedor.empty() || !lookup::ExisteCliPro("VT_PROVEEDORES", proveedor, &RsConsulta, true, 0)) return;
            for (const char* c : {"DTO1", "DTO2", "DTO3"})
                PonTextoControl(campo(c), TextoCelda(RsConsulta(c).GetValue(), false));
        }, ErrorPestanaPrecios);
        vb::RunStep([&] { ReleeListasDeVentas(); }, ErrorPestanaPrecios);
        // Re-derived only from what was typed: a load shows what is stored.
        const bool intacta = CadenaPreciosIntacta();
        if (!intacta) vb::RunStep([&] { CampoValida(campo("PRECIO1")); }, ErrorPestanaPrecios);
        if (!intacta) vb::RunStep([&] { CalculaUtilidadGrid(); }, ErrorPestanaPrecios);
        vb::RunStep([&] {
            QWidget* tasa = campo("TasaIVA");
            if (QWidget* foco = tasa && tasa->isEnabled() ? tasa : campo("DTO4")) foco->setFocus();
        }, ErrorPestanaPrecios);
        vb::RunStep([&] {
            if (auto* costo = qobject_cast<QLineEdit*>(campo("costo"))) costo->setReadOnly(true);
        }, ErrorPestanaPrecios);
        if (session::gBorrador) {
            vb::RunStep([&] {
                session::gCodigoInicial = gUtilGeneral().AnchoFijo(Trim(TextoControl(txtFields[0])), 25);
            }, ErrorPestanaPrecios);
            ComparaBorrador();
        }
        vb::RunStep([&] {
            if (!FrmCosto->isEnabled()) {
                MSFlexGrid6->setFocus();
                return;
            }
            const int tasa = IndiceDeColumna("TasaIVA");
            if (tasa < 0) return;
            int enter = 13;
            txtFields_KeyDown(tasa, enter, 0);
            // Shift+Tab steps back once this routine has returned.
            QApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier));
        }, ErrorPestanaPrecios);
    });
}

void FrmMA_ArticulosSuper::ComparaBorrador() {
    auto& db = database::gDBPrincipal();
    // The marks and the summary of the article shown before go first.
    vb::RunStep([&] {
        MarcasBorradorPrecios.Quita();
        txtToolsTips->clear();
        txtToolsTips->hide();
        ImgToolTips->hide();
    }, ErrorPestanaPrecios);
    vb::RunStep([&] { MarcaCambiosBorrador(txtFields, session::gCodigoInicial, MarcasBorradorPrecios); },
                ErrorPestanaPrecios);

    // The sale lists: one draft row per list name.
    std::optional<std::array<int, 4>> clases;
    std::array<std::string, 7> etiquetas;
    vb::RunStep([&] {
        using session::Cfg;
        clases = ClasesBorrador(
            {Cfg("ClasePrecioVenta"), Cfg("ClasePrecioCompulsa"), Cfg("ClasePrecioSugerido"), Cfg("ClasePrecioOferta")});
        if (!clases) return;
        std::array<std::string, 4> nombres;
        for (size_t n = 0; n < nombres.size(); ++n)
            nombres[n] = Trim(Cfg("NOM_PCLASE" + std::to_string((*clases)[n])));
        etiquetas = EtiquetasBorrador(nombres);
    }, ErrorPestanaPrecios);
    if (!clases) return;
    auto& g = *MSFlexGrid6;
    const std::string codigo = db.SQLTexto(session::gCodigoInicial);
    // The summary is written into the box once, after the last list (or
    // when the operator leaves the routine).
    QStringList resumen;
    const auto escribeResumen = [&] {
        if (!resumen.isEmpty()) txtToolsTips->setPlainText(resumen.join('\n'));
    };
    try {
        for (int i = 1; i < g.Rows(); ++i) {
            const std::string nombre = g.TextMatrix(i, 0);
            if (nombre.empty()) continue;
            ado::Recordset rs;
            vb::RunStep([&] {
                db.AbrirRecordset(SentenciaListaBorrador(*clases, codigo, db.SQLTexto(nombre)), rs);
                if (rs.IsNothing() || rs.State() != ado::adStateOpen || rs.Eof()) return;
                const ado::Fields campos = rs.GetFields();
                std::vector<ado::Value> fila;
                for (long k = 0; k < campos.Count(); ++k) fila.push_back(campos[k].GetValue());
                std::vector<std::string> celdas;
                for (int c = 0; c < g.Cols(); ++c) celdas.push_back(g.TextMatrix(i, c));
                const ListaComparada lista = ComparaListaBorrador(fila, celdas, etiquetas, RespetarMKUP);
                resumen << QString::fromStdString(lista.linea);
                for (int col : lista.columnas) {
                    if (col >= g.Cols()) continue;
                    g.SetRow(i);
                    g.SetCol(col);
                    g.SetCellForeColor(192);
                    g.SetCellFontBold(true);
                    ImgToolTips->setVisible(true);
                }
            }, ErrorPestanaPrecios);
            vb::ResumeNext([&] { db.CierraRecordset(rs); });
        }
    } catch (const vb::ExitRoutine&) {
        escribeResumen();
        throw;
    }
    escribeResumen();
}

}  // namespace items::ventana
