// Check boxes and small buttons of the standard window: the item's check
// boxes, the production and percentage boxes, the keep-values choice, the
// currency combo's reload, the bar-code check digit and the shelf-life field.
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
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
#include "items/forms/control_utility.h"
#include "items/pictures/picture_panel.h"
#include "items/variants/variants_opener.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/window_logic.h"
#include "platform/suite/ini_reader.h"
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

// The buttons of the code toolbar and the quick-creation button, and the
// shelf-life field's look.
void FrmMA_Articulos::ConstruyeBotones() {
    auto* barra = new QToolBar(this);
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
    QObject::connect(huecos, &QAction::triggered, this, [this] { ToolbarCodigo_ButtonClick(1); });
    QObject::connect(ficha, &QAction::triggered, this, [this] { ToolbarCodigo_ButtonClick(3); });
    ToolbarCodigo = barra;

    CmdBaseMaestra = new QPushButton("CARGA RAPIDA", CmdArtSimilares->parentWidget());
    CmdBaseMaestra->setObjectName("CmdBaseMaestra");
    CmdBaseMaestra->setToolTip("Busca base de datos de codigos de barra Maestra- Requiere conexion a internet");
    CmdBaseMaestra->hide();
    // Both go into the header row of the general tab, beside the other buttons.
    if (QWidget* pagina = CmdArtSimilares->parentWidget(); pagina && pagina->layout()) {
        for (QObject* hijo : pagina->layout()->children()) {
            auto* fila = qobject_cast<QBoxLayout*>(hijo);
            if (!fila || fila->indexOf(CmdArtSimilares) < 0) continue;
            fila->insertWidget(0, barra);
            fila->addWidget(CmdBaseMaestra);
            break;
        }
    }
}

void FrmMA_Articulos::ConectaReacciones() {
    ConstruyeBotones();
    PanelImagen1->ColocaBotonUrl(Campo("URL1"));
    ConectaBotonesComunes();
    connect(cmdTalles, &QPushButton::clicked, this, [this] { cmdTalles_Click(); });
    // A change of value, by the user or by code, runs the box's reaction.
    for (size_t i = 0; i < ChkFields.size(); ++i) {
        if (!ChkFields[i]) continue;
        const int indice = static_cast<int>(i);
        connect(ChkFields[i], &QCheckBox::toggled, this, [this, indice] { ChkFields_Click(indice); });
    }
    connect(CmbMoneda, &QComboBox::activated, this, [this] { CmbMoneda_Click(); });
}

void FrmMA_Articulos::ChkFields_Click(int Index) {
    QCheckBox* caja = ChkFields.at(static_cast<size_t>(Index));
    auto marcado = [&](const char* c) {
        QCheckBox* b = Check(c);
        return b && b->isChecked();
    };
    const std::string campo = ColumnaDe(caja);
    vb::RunStepsResumeNext({
        [&] { SSTab3->setTabEnabled(1, marcado("UsaTalle")); },
        [&] { SSTab3->setTabEnabled(2, marcado("PideMedidas")); },
        [&] {
            if (!caja->isChecked()) {
                SSTab3->setCurrentIndex(0);
                return;
            }
            ExcluyeLotePerecederoTalle(campo);
            if (IEquals(campo, "UsaTalle")) {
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

// The components tab's boxes are the tab's own (items/components/components_tab.cpp).

// The currency combo's handlers are in currency.cpp.

// ---- Dialog and launch buttons ----

void FrmMA_Articulos::cmdTalles_Click() {
    variantes::AbreVariantes(this, TextoCampo("idArticulo"), TextoCampo("descripcion"),
                             [this] { return UsaProcedenciaComoId; });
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

}  // namespace items::ventana
