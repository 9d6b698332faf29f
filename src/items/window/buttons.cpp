// Check boxes and small buttons of the standard window: the item's check
// boxes, the production and percentage boxes, the keep-values choice, the
// currency combo's reload, the bar-code check digit and the shelf-life field.
#include <QBoxLayout>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QToolBar>

#include <functional>

#include "controls/commandbar/mod_util_briv_bar.h"
#include "controls/commandbar/util_briv.h"
#include "items/components/frm_similares.h"
#include "items/quickcreate/frm_art_alta.h"
#include "platform/ui/keys.h"
#include "session/launcher.h"
#include "session/session_config.h"
#include "session/theme.h"

#include "database/db_dll.h"
#include "items/pictures/picture_panel.h"
#include "items/variants/variants_opener.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/util_controles.h"
#include "items/window/window_logic.h"
#include "platform/suite/lector_ini.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/formatting.h"
#include "session/startup.h"

namespace items::ventana {

using platform::text::IEquals;
using platform::text::Trim;

namespace {

// Forwards the events of controls outside the field arrays to a handler.
class FiltroEventos : public QObject {
public:
    using Manejador = std::function<bool(QObject*, QEvent*)>;
    FiltroEventos(QObject* padre, Manejador m) : QObject(padre), m_(std::move(m)) {}
    bool eventFilter(QObject* obj, QEvent* e) override { return m_(obj, e); }

private:
    Manejador m_;
};

void ColorFondo(QWidget* campo, const QColor& color) {
    QPalette pal = campo->palette();
    pal.setColor(QPalette::Base, color);
    campo->setPalette(pal);
}

void ColorTexto(QWidget* campo, const QColor& color) {
    QPalette pal = campo->palette();
    pal.setColor(QPalette::Text, color);
    campo->setPalette(pal);
}

// The text's leading number is 0: "Dias Vencim.", "", "0".
bool SinDias(const QLineEdit* e) { return controls::ModUtilBrivBar::Val(e->text().toStdString()) == 0; }

// The buttons of the code toolbar and the quick-creation button, and the
// shelf-life field's look.
void ConstruyeBotones(FrmMA_Articulos& w) {
    auto* barra = new QToolBar(&w);
    barra->setObjectName("ToolbarCodigo");
    barra->setIconSize(QSize(16, 16));
    QAction* huecos = barra->addAction("Hueco");
    huecos->setToolTip("Buscar hueco en numeración");
    huecos->setObjectName("ToolbarCodigo_Boton1");
    QAction* separador = barra->addSeparator();
    separador->setObjectName("ToolbarCodigo_Boton2");
    QAction* ficha = barra->addAction("Ficha");
    ficha->setToolTip("Consulta de Ficha de Stock del Articulo");
    ficha->setObjectName("ToolbarCodigo_Boton3");
    // Its buttons always shown, never folded into an overflow menu.
    barra->setMinimumWidth(barra->sizeHint().width());
    QObject::connect(huecos, &QAction::triggered, &w, [&w] { w.ToolbarCodigo_ButtonClick(1); });
    QObject::connect(ficha, &QAction::triggered, &w, [&w] { w.ToolbarCodigo_ButtonClick(3); });
    w.ToolbarCodigo = barra;

    w.CmdBaseMaestra = new QPushButton("CARGA RAPIDA", w.CmdArtSimilares->parentWidget());
    w.CmdBaseMaestra->setObjectName("CmdBaseMaestra");
    w.CmdBaseMaestra->setToolTip(
        "Busca base de datos de codigos de barra Maestra- Requiere conexion a internet");
    w.CmdBaseMaestra->hide();
    // Both go into the header row of the general tab, beside the other buttons.
    if (QWidget* pagina = w.CmdArtSimilares->parentWidget(); pagina && pagina->layout()) {
        for (QObject* hijo : pagina->layout()->children()) {
            auto* fila = qobject_cast<QBoxLayout*>(hijo);
            if (!fila || fila->indexOf(w.CmdArtSimilares) < 0) continue;
            fila->insertWidget(0, barra);
            fila->addWidget(w.CmdBaseMaestra);
            break;
        }
    }

    // "Dias Vencim." stands as the field's placeholder (clearing the window
    // empties its text), in dark grey.
    w.TxtDiasCaducidad->setToolTip("Cantidad de Dias para su vencimiento.");
    ColorTexto(w.TxtDiasCaducidad, QColor(0x40, 0x40, 0x40));
}

}  // namespace

void FrmMA_Articulos::ConectaReacciones() {
    ConstruyeBotones(*this);
    PanelImagen1->ColocaBotonUrl(Campo("URL1"));
    connect(CmdArtSimilares, &QPushButton::clicked, this, [this] { CmdArtSimilares_Click(); });
    connect(CmdBaseMaestra, &QPushButton::clicked, this, [this] { CmdBaseMaestra_Click(); });
    connect(CmdUnidadesDeMedida, &QPushButton::clicked, this, [this] { CmdUnidadesDeMedida_Click(); });
    connect(cmdTalles, &QPushButton::clicked, this, [this] { cmdTalles_Click(); });
    // Coefficient and shelf-life fields: focus and Enter.
    auto* filtro = new FiltroEventos(this, [this](QObject* obj, QEvent* e) {
        int i = -1;
        bool ean = false;
        for (size_t k = 0; k < TxtCoeficiente.size(); ++k)
            if (obj == TxtCoeficiente[k]) i = static_cast<int>(k);
        for (size_t k = 0; k < txtCoefEAN.size(); ++k)
            if (obj == txtCoefEAN[k]) i = static_cast<int>(k), ean = true;
        const bool dias = obj == TxtDiasCaducidad;
        if (i < 0 && !dias) return false;
        switch (e->type()) {
            case QEvent::FocusIn:
                if (dias) TxtDiasCaducidad_GotFocus();
                else if (ean) txtCoefEAN_GotFocus(i);
                else TxtCoeficiente_GotFocus(i);
                return false;
            case QEvent::FocusOut:
                if (dias) TxtDiasCaducidad_LostFocus();
                else if (ean) txtCoefEAN_LostFocus(i);
                else TxtCoeficiente_LostFocus(i);
                return false;
            case QEvent::KeyPress: {
                if (dias) return false;
                auto* k = static_cast<QKeyEvent*>(e);
                int keyCode = platform::ui::KeyCodeOf(*k);
                if (keyCode == 0) return false;
                const int shift = platform::ui::ShiftOf(k->modifiers());
                Form_KeyDown(keyCode, shift);  // key preview
                if (keyCode == 0) return true;
                if (ean) txtCoefEAN_KeyDown(i, keyCode, shift);
                else TxtCoeficiente_KeyDown(i, keyCode, shift);
                return keyCode == 0;
            }
            default:
                return false;
        }
    });
    // The window's destructor removes it by this name before the fields go.
    filtro->setObjectName("FiltroReacciones");
    for (QLineEdit* e : TxtCoeficiente) e->installEventFilter(filtro);
    for (QLineEdit* e : txtCoefEAN) e->installEventFilter(filtro);
    TxtDiasCaducidad->installEventFilter(filtro);
    // A change of value, by the user or by code, runs the box's reaction.
    for (size_t i = 0; i < ChkFields.size(); ++i) {
        if (!ChkFields[i]) continue;
        const int indice = static_cast<int>(i);
        connect(ChkFields[i], &QCheckBox::toggled, this, [this, indice] { ChkFields_Click(indice); });
    }
    // The keep-values choice is written only when the user changes it.
    connect(ChkLimpiar, &QCheckBox::clicked, this, [this] { ChkLimpiar_Click(); });
    connect(CmbMoneda, &QComboBox::activated, this, [this] { CmbMoneda_Click(); });
    connect(cmdDV, &QPushButton::clicked, this, [this] { cmdDV_Click(); });
}

void FrmMA_Articulos::ChkFields_Click(int Index) {
    QCheckBox* caja = ChkFields.at(static_cast<size_t>(Index));
    auto marcado = [&](const char* c) {
        QCheckBox* b = Check(c);
        return b && b->isChecked();
    };
    auto desmarca = [&](const char* c) {
        if (QCheckBox* b = Check(c)) b->setChecked(false);
    };
    const std::string campo = DataFieldDe(caja);
    vb::RunStepsResumeNext({
        [&] { SSTab3->setTabEnabled(1, marcado("UsaTalle")); },
        [&] { SSTab3->setTabEnabled(2, marcado("PideMedidas")); },
        [&] {
            if (!caja->isChecked()) {
                SSTab3->setCurrentIndex(0);
                return;
            }
            if (IEquals(campo, "Perecedero")) {
                desmarca("UsaLote");
                desmarca("UsaTalle");
            } else if (IEquals(campo, "UsaLote")) {
                desmarca("Perecedero");
                desmarca("UsaTalle");
            } else if (IEquals(campo, "UsaTalle")) {
                desmarca("Perecedero");
                desmarca("UsaLote");
                SSTab3->setCurrentIndex(1);
            } else if (IEquals(campo, "PideMedidas")) {
                SSTab3->setCurrentIndex(2);
            }
        },
        [&] {
            const bool medidas = marcado("PideMedidas");
            if (QCheckBox* p = Check("Perecedero")) p->setVisible(!medidas);
            TxtDiasCaducidad->setVisible(!medidas);
        },
    });
}

void FrmMA_Articulos::ChkLimpiar_Click() {
    platform::suite::gLectorIni().EscribeValor(platform::suite::kIniFamilia,
                                               session::gSeccionIni + "LimpiarPantallaDeArticulos", "Valor",
                                               ChkLimpiar->isChecked() ? "1" : "0");
}

// The components tab's boxes are the tab's own (items/components/components_tab.cpp).

// The currency combo's handlers are in currency.cpp.

void FrmMA_Articulos::cmdDV_Click() {
    QWidget* campo = Campo("codigobarra");
    if (!campo) return;
    const auto codigo = CodigoBarraConDigito(TextoControl(campo));
    if (!codigo) {
        platform::ui::MsgBox("El código de barras debe tener de 1 a 11 dígitos para calcular el dígito verificador.",
                             platform::ui::vbInformation, "Aviso al operador...");
        return;
    }
    PonTextoControl(campo, *codigo);
}

// ---- Coefficient and shelf-life fields ----

void FrmMA_Articulos::TxtCoeficiente_GotFocus(int Index) {
    QLineEdit* e = TxtCoeficiente.at(static_cast<size_t>(Index));
    e->setSelection(0, static_cast<int>(Trim(e->text().toStdString()).size()));
    ColorFondo(e, session::ColorQt(session::gColorFondo));
}

void FrmMA_Articulos::TxtCoeficiente_KeyDown(int Index, int& KeyCode, int Shift) {
    (void)Shift;
    QLineEdit* e = TxtCoeficiente.at(static_cast<size_t>(Index));
    if (EsTeclaNavegacion(KeyCode)) {
        CampoValida(e);
        if (!HayError) AvanzarFoco(*e);
    }
    UtilBriv1->SetConsultaEnabled(!Trim(e->property("Tag").toString().toStdString()).empty());
}

void FrmMA_Articulos::TxtCoeficiente_LostFocus(int Index) {
    ColorFondo(TxtCoeficiente.at(static_cast<size_t>(Index)), Qt::white);
}

void FrmMA_Articulos::txtCoefEAN_GotFocus(int Index) {
    QLineEdit* e = txtCoefEAN.at(static_cast<size_t>(Index));
    e->setSelection(0, static_cast<int>(Trim(e->text().toStdString()).size()));
    ColorFondo(e, session::ColorQt(session::gColorFondo));
    UtilBriv1->SetConsultaEnabled(!Trim(e->property("Tag").toString().toStdString()).empty());
}

void FrmMA_Articulos::txtCoefEAN_KeyDown(int Index, int& KeyCode, int Shift) {
    (void)Shift;
    QLineEdit* e = txtCoefEAN.at(static_cast<size_t>(Index));
    if (EsTeclaNavegacion(KeyCode)) {
        CampoValida(e);
        if (!HayError) AvanzarFoco(*e);
    }
}

void FrmMA_Articulos::txtCoefEAN_LostFocus(int Index) {
    ColorFondo(txtCoefEAN.at(static_cast<size_t>(Index)), Qt::white);
}

void FrmMA_Articulos::TxtDiasCaducidad_GotFocus() {
    if (!SinDias(TxtDiasCaducidad)) return;
    TxtDiasCaducidad->clear();
    ColorTexto(TxtDiasCaducidad, Qt::black);
}

void FrmMA_Articulos::TxtDiasCaducidad_LostFocus() {
    if (!SinDias(TxtDiasCaducidad)) return;
    TxtDiasCaducidad->clear();
    ColorTexto(TxtDiasCaducidad, QColor(0x40, 0x40, 0x40));
}

// ---- Dialog and launch buttons ----

void FrmMA_Articulos::CmdArtSimilares_Click() {
    // Shown beside the window, without waiting for it.
    items::MostrarSimilares(Trim(TextoCampo("Idarticulo")));
}

void FrmMA_Articulos::cmdTalles_Click() {
    variantes::AbreVariantes(this, TextoCampo("idArticulo"), TextoCampo("descripcion"),
                             [this] { return UsaProcedenciaComoId; });
}

void FrmMA_Articulos::CmdBaseMaestra_Click() {
    items::quickcreate::FrmArtAlta alta(this);
    QWidget* codigo = txtFields[0];
    vb::RunStepsResumeNext({
        [&] {
            alta.DesdeConsulta = true;
            platform::ui::ShowModal(alta, "FrmArtAlta");
        },
        [&] {
            if (!alta.pAceptar || alta.CodArtNuevo.empty()) return;
            QWidget* campo = Campo("Idarticulo");
            PonTextoControl(campo, alta.CodArtNuevo);
            CampoValida(campo);
        },
        // A cancelled creation leaves the code field as it was.
        [&] {
            if (alta.pAceptar) PonTextoControl(codigo, Trim(alta.CodArtNuevo));
        },
        [&] { codigo->setFocus(); },
    });
}

void FrmMA_Articulos::ToolbarCodigo_ButtonClick(int Button) {
    if (Button == 1) cmdBuscaHuecos();
    else if (Button == 3) FichaStock();
}

void FrmMA_Articulos::FichaStock() {
    std::string comando = "SHELL:Tarnevo.EXE";
    std::string parametro = "@IDARTICULO=" + Trim(TextoControl(txtFields[0]));
    long resultado = 0;
    session::MenuExes(comando, parametro, resultado);
}

void FrmMA_Articulos::CmdUnidadesDeMedida_Click() {
    std::string comando = "SHELL:Dravensk";
    std::string parametro = TextoCampo("IDARTICULO");
    long resultado = 0;
    session::MenuExes(comando, parametro, resultado);
}

}  // namespace items::ventana
