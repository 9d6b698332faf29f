// The perceptions dialog: its controls, the provinces, adding and removing
// rows, keys and the ending.
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>

#include "database/db_dll.h"
#include "items/services/number_reader.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/ui/twips.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/error_reporter.h"
#include "vouchers/dialogs/frm_carga_percepciones.h"

namespace vouchers {

namespace ui = platform::ui;
using platform::text::Trim;

// ---- Amounts and entries ----

ImportePercepcion LeeImportePercepcion(const std::string& texto) {
    // Exactly one outcome is filled in: valor with its texto when the entry is a number other than
    // zero, or mensaje when it is not. Callers test valor to tell them apart.
    ImportePercepcion r;
    const items::LecturaNumero l = items::LeeNumeroDeCampo(texto, "Importe");
    if (!l.valor) {
        r.mensaje = l.mensaje;
    } else if (*l.valor == ado::Currency()) {
        // Zero is refused although it reads as a number, while a negative amount passes this test.
        r.mensaje = "Debe Informar un importe, verifiquelo y vuelva a intentarlo!!!";
    } else {
        r.valor = l.valor;
        r.texto = items::TextoDelNumero(Trim(texto), *l.valor);
    }
    return r;
}

std::string EntradaProvincia(const std::string& descripcion, const std::string& codigo) {
    // The 200 blanks keep the code apart from the description within a single text. For
    // description "Salta" and code "17" the entry is "Salta", 200 blanks and "17", which the two
    // functions below take apart again.
    return descripcion + std::string(200, ' ') + codigo;
}

std::string CodigoDeEntrada(const std::string& entrada) {
    const QString e = QString::fromStdString(entrada);
    // The last four characters hold the code with any blanks before it, so "17" arrives as "  17"
    // and is trimmed. A code longer than four characters would lose its beginning.
    return Trim(e.right(4).toStdString());
}

std::string DescripcionDeEntrada(const std::string& entrada) {
    // The code starts at position 200 at the earliest, because of the blanks, so it cannot slip
    // into the description. Cutting as QString counts characters and not bytes, which matters for
    // accented names.
    return Trim(QString::fromStdString(entrada).left(200).toStdString());
}

// ---- Controls ----

FrmCargaPercepciones::FrmCargaPercepciones(QWidget* parent) : DialogoModal("FrmCargaPercepciones", parent) {
    setObjectName("FrmCargaPercepciones");
    setWindowTitle("Carga de Percepciones");
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Positions and sizes in this dialog are given in twips and turned into pixels by the ui
    // helpers, so new controls should use the same unit.
    setFixedSize(ui::RectTwips(0, 0, 6945, 5010).size());

    CmbProvincias = new QComboBox(this);
    CmbProvincias->setObjectName("CmbProvincias");
    CmbProvincias->setGeometry(ui::RectTwips(120, 120, 4455, 315));
    TxtImporte = new QLineEdit(this);
    TxtImporte->setObjectName("TxtImporte");
    TxtImporte->setGeometry(ui::RectTwips(4680, 120, 1455, 285));
    LstPercepciones = new QTreeWidget(this);
    LstPercepciones->setObjectName("LstPercepciones");
    LstPercepciones->setGeometry(ui::RectTwips(15, 600, 6840, 3975));
    LstPercepciones->setRootIsDecorated(false);
    LstPercepciones->setHeaderLabels({"Provincia", "Descripcion", "Percepcion"});
    LstPercepciones->setColumnWidth(0, ui::TwipsToPixels(1200));
    LstPercepciones->setColumnWidth(1, ui::TwipsToPixels(3600));
    CmdAceptar = Boton("CmdAceptar", "&Aceptar", 1725, 4680, 1575, 255);
    CmdCancelar = Boton("CmdCancelar", "&Cancelar", 3645, 4680, 1575, 255);
    auto imagen = [&](const char* nombre, QStyle::StandardPixmap icono, const char* ayuda, double x) {
        auto* b = new QToolButton(this);
        b->setObjectName(nombre);
        b->setIcon(style()->standardIcon(icono));
        b->setIconSize(QSize(16, 16));
        b->setAutoRaise(true);
        // Without focus of their own, the two icons leave the cursor in the field where the
        // operator was typing.
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        b->setToolTip(ayuda);
        b->setGeometry(ui::RectTwips(x, 120, 240, 240));
        return b;
    };
    imgAgregar = imagen("imgAgregar", QStyle::SP_FileDialogNewFolder, "Agregar Item", 6360);
    imgEliminar = imagen("imgEliminar", QStyle::SP_TrashIcon, "Eliminar Item", 6600);

    QWidget::setTabOrder(CmbProvincias, TxtImporte);
    QWidget::setTabOrder(TxtImporte, LstPercepciones);
    QWidget::setTabOrder(LstPercepciones, CmdAceptar);
    QWidget::setTabOrder(CmdAceptar, CmdCancelar);

    // The order matters: txtFields_KeyDown takes index 0 for the province and anything else for
    // the amount.
    campos_ = {CmbProvincias, TxtImporte};
    for (QWidget* c : campos_) c->installEventFilter(this);
    connect(imgAgregar, &QToolButton::clicked, this, [this] { imgAgregar_Click(); });
    connect(imgEliminar, &QToolButton::clicked, this, [this] { imgEliminar_Click(); });
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
}

void FrmCargaPercepciones::Form_Load() {
    cargado_ = true;
    platform::suite::gUtilGeneral().PreparaVentana(*this, 0);
    LlenarComboProvincias();
    AplicaTema(true);
}

void FrmCargaPercepciones::LlenarComboProvincias() {
    ado::Recordset rs;
    vb::RunSteps(
        {
            [&] { CmbProvincias->clear(); },
            [&] { database::gDBPrincipal().AbrirRecordset("SELECT * FROM TA_ESTADOS ORDER BY DESCRIPCION", rs); },
            [&] {
                auto& util = platform::suite::gUtilGeneral();
                // Both columns go through ValorNoNulo, so that a Null description or code can
                // still be turned into text for the entry.
                for (; !rs.Eof(); rs.MoveNext())
                    CmbProvincias->addItem(QString::fromStdString(EntradaProvincia(
                        util.ValorNoNulo(rs("Descripcion")).AsText(), util.ValorNoNulo(rs("codigo")).AsText())));
            },
        },
        [](const vb::ErrObject& e) { return session::RegistraError(e, 18, std::string("LlenarComboProvincias()")); });
    // The state is checked because the step that opens the recordset may have failed.
    if (rs.State() == ado::adStateOpen) rs.Close();
    // Qt selects the first entry added to an empty combo box. Clearing that makes the operator
    // choose, since adding a row requires an index of 0 or more.
    CmbProvincias->setCurrentIndex(-1);
}

// ---- Rows ----

void FrmCargaPercepciones::imgAgregar_Click() {
    // Both entries are checked before the list is touched, so a refused one leaves the rows and
    // the fields as they were.
    if (CmbProvincias->currentIndex() < 0) {
        ui::MsgBox("Debe seleccionar una provincia, verifiquelo y vuelva a intentarlo!!!", ui::vbCritical + ui::vbOKOnly,
                   "Aviso al operador!!!");
        return;
    }
    const ImportePercepcion importe = LeeImportePercepcion(TxtImporte->text().toStdString());
    if (!importe.valor) {
        ui::MsgBox(importe.mensaje, ui::vbCritical + ui::vbOKOnly, "Aviso al operador!!!");
        return;
    }
    const std::string entrada = CmbProvincias->currentText().toStdString();
    const std::string codigo = CodigoDeEntrada(entrada);
    QTreeWidgetItem* fila = nullptr;
    // Rows are looked up by province code, which keeps one row per province. Adding code 17 with
    // 100 and then again with 50 leaves a single row of 50: the amount is replaced, not summed.
    for (int i = 0; i < LstPercepciones->topLevelItemCount() && !fila; ++i) {
        QTreeWidgetItem* f = LstPercepciones->topLevelItem(i);
        if (platform::text::IEquals(Trim(f->text(0).toStdString()), codigo)) fila = f;
    }
    if (!fila) {
        // Building the item with the tree as its parent appends it at once, and the tree owns it
        // from then on.
        fila = new QTreeWidgetItem(LstPercepciones);
        fila->setText(0, QString::fromStdString(codigo));
        fila->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
    }
    fila->setText(1, QString::fromStdString(DescripcionDeEntrada(entrada)));
    fila->setText(2, QString::fromStdString(importe.texto));
    // The fields are emptied after the row is written, ready for the next province.
    CmbProvincias->setCurrentIndex(-1);
    TxtImporte->clear();
}

void FrmCargaPercepciones::imgEliminar_Click() {
    // The tree keeps Qt's default of single selection, so the list holds one row at most and the
    // first is the one to remove.
    const QList<QTreeWidgetItem*> elegidas = LstPercepciones->selectedItems();
    if (elegidas.isEmpty()) {
        ui::MsgBox("Debe seleccionar un item para poder eliminarlo", ui::vbCritical, "Aviso al Operador!!!");
        return;
    }
    if (ui::MsgBox("Realmente desea eliminar el item seleccionado?", ui::vbQuestion + ui::vbYesNo, "") == ui::vbYes)
        delete elegidas.front();
}

// ---- Keys ----

void FrmCargaPercepciones::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == 113) {
        // The code is cleared through the reference before the action runs, so the key does not go
        // on to the caller as unhandled.
        KeyCode = 0;
        CmdAceptar_Click();
    }
}

void FrmCargaPercepciones::txtFields_KeyDown(int Index, int& KeyCode, int /*Shift*/) {
    if (KeyCode != 13) return;
    KeyCode = 0;
    if (Index == 0) {
        TxtImporte->setFocus(Qt::TabFocusReason);
    } else {
        // An error while adding is passed over here so that the focus still returns to the
        // province. It returns there after a refused entry too.
        vb::ResumeNext([&] { imgAgregar_Click(); });
        CmbProvincias->setFocus(Qt::TabFocusReason);
    }
}

// ---- Ending ----

void FrmCargaPercepciones::CmdAceptar_Click() {
    // A sum beyond the currency range is told, and the dialog stays open with
    // its rows: nothing is handed back.
    ado::Currency total;
    // Stays false unless the whole loop finishes, which tells a total that is complete from one
    // broken off by an error.
    bool sumado = false;
    vb::RunSteps({[&] {
                     for (int i = 0; i < LstPercepciones->topLevelItemCount(); ++i) {
                         const std::string fila = LstPercepciones->topLevelItem(i)->text(2).toStdString();
                         // The total is worked out from the text shown in the rows, so column 2
                         // must stay readable by LeeImporte.
                         const std::optional<ado::Currency> v = items::LeeImporte(fila);
                         if (!v)
                             throw vb::Error(vb::err::kTypeMismatch, "Percepcion: \"" + fila + "\" no es un número.");
                         total += *v;
                     }
                     sumado = true;
                 }},
                 [](const vb::ErrObject& e) {
                     session::RegistraError(e, ui::vbCritical + ui::vbOKOnly, std::string("CmdAceptar_Click"));
                     // Leaving ends the steps at the first failure, after it has been reported.
                     return vb::Resume::Leave();
                 });
    if (!sumado) return;
    // The total is handed over only once every row has been added. An empty list is accepted too,
    // with a total of zero.
    pTotalPercepciones = total;
    // The result is set before Termina, so it is already in place when the dialog ends.
    pAcepto = true;
    Termina(Accepted);
}

void FrmCargaPercepciones::CmdCancelar_Click() {
    // The total is left as it was, so callers must look at pAcepto before using it.
    pAcepto = false;
    Termina(Rejected);
}

void FrmCargaPercepciones::closeEvent(QCloseEvent* e) {
    // The close box counts as Cancelar.
    pAcepto = false;
    // The base class still handles the event, after the answer has been set.
    FormularioBase::closeEvent(e);
}

}  // namespace vouchers
