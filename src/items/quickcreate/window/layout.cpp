// The quick-creation window's controls and their places.
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/commandbar/util_briv.h"
#include "items/pictures/picture_box.h"
#include "items/quickcreate/window/frm_art_alta.h"
#include "platform/ui/twips.h"

namespace items::altarapida {

namespace {

// Builds the quick-creation window's widgets in code and places them. ConstruyeFormulario runs the
// stages in a fixed order: the heading first, then the fields, then the grid and picture panel
// that place them, then the price list and the tab order. The table below describes each text
// field once, and its index is the field's index in txtFields, so the creation loop, the grid and
// the tab order refer to fields by the same numbers. The widgets are children of the window, which
// owns and deletes them, and the member pointers only refer to them.
struct DefCampo {
    const char* dataField;
    const char* tag;
    int largo;  // 0: none
    const char* titulo;
};
// Indexed like txtFields.
const DefCampo kCampos[14] = {
    {"IdArticulo", "quendaril", 25, "Codigo :"},
    {"Descripcion", "", 150, "Descripción"},
    {"Precio", "", 0, "Precio de venta"},
    {"IdUnidad", "V_ta_unidad", 4, "Unidad Medida:"},
    {"IdRubro", "v_ta_rubros", 4, "Rubro:"},
    {"IdTipo", "v_ta_tipoArticulo", 4, "Marca"},
    {"IdFamilia", "v_ta_familias", 4, "Familia ( ** NO **)"},
    {"Costo", "", 0, "Costo."},
    {"Codigo", "QUENDARIL", 25, "Codigo de Barras"},
    {"TasaIVA", "", 0, "Alicuota de IVA."},
    {"Utl_P1", "", 0, "Utilidad"},
    {"CodigoArtProveedor", " ", 25, "Artículo Proveedor"},
    {"CuentaProveedor", "vt_proveedores", 15, "Codigo Proveedor"},
    {"RutaImagen", " ", 150, ""},
};

// Plain text keeps Qt from guessing at markup: the hint under the price list starts with "<" and
// ends with ">", so it could otherwise be taken for a tag and not be shown. The object name is set
// only when one is given.
QLabel* Etiqueta(QWidget* padre, const QString& texto, const char* nombre = nullptr) {
    auto* l = new QLabel(texto, padre);
    l->setTextFormat(Qt::PlainText);
    if (nombre) l->setObjectName(nombre);
    return l;
}

QCheckBox* Caja(QWidget* padre, const char* nombre, const QString& titulo) {
    auto* c = new QCheckBox(titulo, padre);
    c->setObjectName(nombre);
    return c;
}

QPushButton* Boton(QWidget* padre, const char* nombre, const QString& titulo) {
    auto* b = new QPushButton(titulo, padre);
    b->setObjectName(nombre);
    return b;
}

}  // namespace

// ConstruyeCampos must run before ConstruyeGrillaCampos, which indexes txtFields, TxtDesc, lblDesc
// and ChkFields. OrdenDeTabulacion comes last because it links widgets from the grid, the picture
// panel and the price list, and their pointers are null until those parts are built.
void FrmArtAlta::ConstruyeFormulario() {
    setObjectName("FrmArtAlta");
    setWindowTitle("Articulos");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // The size is in twips, at 15 to a pixel: 11190 / 15 = 746 wide and 9390 / 15 = 626 high.
    resize(11190 / 15, 9390 / 15);

    auto* raiz = new QVBoxLayout(this);
    ConstruyeCabecera(raiz);
    auto* cuerpo = new QHBoxLayout;
    // The stretch of 1 matches the one ListView1 gets below, so the body and the offers share the
    // spare height while the captions keep their own.
    raiz->addLayout(cuerpo, 1);
    ConstruyeCampos();
    // Spare width is divided 3 to 2 between the fields and the picture panel.
    cuerpo->addLayout(ConstruyeGrillaCampos(), 3);
    cuerpo->addLayout(ConstruyePanelImagen(), 2);
    ConstruyePreciosReferencia(raiz);
    OrdenDeTabulacion();
}

void FrmArtAlta::ConstruyeCabecera(QVBoxLayout* raiz) {
    UtilBriv1 = new controls::UtilBriv(this);
    UtilBriv1->setObjectName("UtilBriv1");
    // Packs a colour with red in the lowest byte, then green, then blue: rgb(42, 42, 42) is 42 +
    // 10752 + 2752512 = 2763306. QRgb has red and blue the other way round, which goes unnoticed
    // with greys but not with other colours.
    auto rgb = [](long r, long g, long b) { return r + g * 256 + b * 65536; };
    UtilBriv1->SetItemHeight(600);
    UtilBriv1->SetIconSize(630);
    UtilBriv1->SetNormalBackColor(rgb(42, 42, 42));
    UtilBriv1->SetActiveBackColor(rgb(59, 59, 59));
    UtilBriv1->SetActiveBarColor(rgb(204, 204, 204));
    UtilBriv1->setFixedHeight(platform::ui::TwipsToPixels(975));
    raiz->addWidget(UtilBriv1);

    Label1 = Etiqueta(this, "Articulo inexistente...! - Opcion Alta Directa por Codigo de Barra", "Label1");
    Label1->setStyleSheet("QLabel { color: white; background: rgb(64,64,64); padding: 2px; }");
    raiz->addWidget(Label1);
    auto* label3 = Etiqueta(this, "Pulse ESC para cerrar esta pantalla. ", "Label3");
    raiz->addWidget(label3);
    auto* label2 = Etiqueta(this,
                            "Obtener los datos desde base de codigos de barra (F7) o completar los datos y pulsar F2 "
                            "para dar de alta el producto desde esta misma pantalla. El Rubro unidad y Marca pueden "
                            "ser cambiados.",
                            "Label2");
    label2->setWordWrap(true);
    raiz->addWidget(label2);
}

void FrmArtAlta::ConstruyeCampos() {
    // The loop's 14 is the length of kCampos, and pushing in order makes position i of txtFields
    // the field described by row i. A field added to the table needs this bound raised as well.
    for (int i = 0; i < 14; ++i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString("txtFields(%1)").arg(i));
        e->setProperty("DataField", kCampos[i].dataField);
        e->setProperty("Tag", kCampos[i].tag);
        e->setProperty("CausesValidation", true);
        // A length of 0 leaves Qt's own limit in place, as for the price and the cost. With 25, a
        // longer bar code is cut at 25 characters.
        if (kCampos[i].largo > 0) e->setMaxLength(kCampos[i].largo);
        e->setFrame(false);
        txtFields.push_back(e);
    }
    // A second pointer to the same widget, not another field. The cast holds because the loop
    // above puts only QLineEdit objects in the vector.
    txtCodigo = static_cast<QLineEdit*>(txtFields[8]);
    static_cast<QLineEdit*>(txtFields[11])->setToolTip("Este es el codigo de articulo que utiliza el proveedor");
    static_cast<QLineEdit*>(txtFields[9])->setAlignment(Qt::AlignRight);
    for (int i : {1, 2}) {
        QFont f = txtFields[static_cast<size_t>(i)]->font();
        f.setBold(true);
        txtFields[static_cast<size_t>(i)]->setFont(f);
    }

    // This order is not the order of txtFields: TxtDesc[0] belongs to field 4, [1] to field 5, [2]
    // to field 3 and [3] to field 6. The spelling differs too, idTipo here against IdTipo in
    // kCampos, so an exact comparison of column names would not pair the two.
    const char* descCampos[4] = {"IdRubro", "idTipo", "IdUnidad", "idFamilia"};
    const char* descAyuda[4] = {"Ingrese la descripcion del rubro", "Ingrese la descripcion de la Marca",
                                "Ingrese la descripcion de la Unidad de Medida", ""};
    for (int i = 0; i < 4; ++i) {
        auto* d = new QLineEdit(this);
        d->setObjectName(QString("TxtDesc(%1)").arg(i));
        d->setProperty("DataField", descCampos[i]);
        d->setProperty("Tag", "Descripcion");
        d->setToolTip(descAyuda[i]);
        TxtDesc.push_back(d);
    }
    // The family description is not placed in the grid, so if shown it would sit at the window's
    // top left corner over other controls.
    TxtDesc[3]->hide();
    const char* lblCampos[5] = {"IdRubro", "idTipo", "IdUnidad", "idFamilia", "CuentaProveedor"};
    const char* lblTags[5] = {"Descripcion", "Descripcion", "descripcion", "Descripcion", "RazonSocial"};
    for (int i = 0; i < 5; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QString("lblDesc(%1)").arg(i));
        l->setProperty("DataField", lblCampos[i]);
        l->setProperty("Tag", lblTags[i]);
        // Only the supplier's name, index 4, is displayed and later gets a place in the grid. The
        // other four labels stay hidden and merely hold text, such as the descriptions
        // ObtenerDescMaestra writes to them.
        l->setVisible(i == 4);
        lblDesc.push_back(l);
    }
    lblDesc[4]->setEnabled(false);

    ChkFields.push_back(Caja(this, "ChkFields(0)", "Exento de IVA"));
    ChkFields.back()->setProperty("DataField", "Exento");
    ChkFields.push_back(Caja(this, "ChkFields(1)", "Balanza"));
    ChkFields.back()->setProperty("DataField", "Pesable");
}

QGridLayout* FrmArtAlta::ConstruyeGrillaCampos() {
    auto* grilla = new QGridLayout;
    // Rows: caption, field, description.
    int fila = 0;
    // Adds one row for field i and moves on to the next. The description and the suffix both go to
    // column 2, so a call passes one or the other. Field 1 spans columns 1 and 2 and therefore
    // takes neither.
    auto filaCampo = [&](int i, QWidget* desc = nullptr, const char* sufijo = nullptr) {
        QLabel* l = Etiqueta(this, kCampos[i].titulo);
        // This caption is kept in a member because its Tag property later carries the bar code
        // last looked up.
        if (i == 8) {
            Label9 = l;
            Label9->setObjectName("Label9");
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        if (i == 10) {
            lbRubro4 = l;
            lbRubro4->setObjectName("lbRubro(4)");
        }
        grilla->addWidget(l, fila, 0);
        // The description takes the width of the field and its neighbour.
        grilla->addWidget(txtFields[static_cast<size_t>(i)], fila, 1, 1, i == 1 ? 2 : 1);
        if (desc) grilla->addWidget(desc, fila, 2);
        if (sufijo) grilla->addWidget(Etiqueta(this, sufijo), fila, 2);
        ++fila;
    };
    CmdMaestro = Boton(this, "CmdMaestro", "Obtener de Base Maestra");
    // The sequence of calls sets the screen order, whatever the field numbers: the bar code (8)
    // lands in row 0, the article code (0) in row 1, and the supplier's article code (11) in row
    // 11.
    filaCampo(8, CmdMaestro);
    filaCampo(0);
    filaCampo(1);
    filaCampo(4, TxtDesc[0]);
    filaCampo(5, TxtDesc[1]);
    filaCampo(3, TxtDesc[2]);
    filaCampo(7);
    filaCampo(10, nullptr, "%");
    filaCampo(9, nullptr, "%");
    filaCampo(2);
    filaCampo(12, lblDesc[4]);
    filaCampo(11);
    grilla->addWidget(ChkFields[0], fila, 1);
    // Both check boxes share row 12, so the row advances only with the second one.
    grilla->addWidget(ChkFields[1], fila++, 2);
    // Hidden: the family, its caption and the picture path.
    for (int i : {6, 13}) {
        txtFields[static_cast<size_t>(i)]->hide();
        // Of the two hidden fields only the family is disabled. The picture path stays enabled,
        // and the lookup writes the picture's file name to it.
        txtFields[static_cast<size_t>(i)]->setEnabled(i != 6);
    }
    lblPreciosIva = Etiqueta(this, "El precios de Venta informado incluye IVA", "lblPreciosIva");
    lblPreciosIva->hide();
    grilla->addWidget(lblPreciosIva, fila++, 0, 1, 3);
    LblLista = Etiqueta(this, "LISTA:", "LblLista");
    grilla->addWidget(LblLista, fila++, 0, 1, 3);
    // Columns 1 and 2 take the spare width in equal parts, while the captions in column 0 stay as
    // wide as their text needs.
    grilla->setColumnStretch(1, 1);
    grilla->setColumnStretch(2, 1);
    return grilla;
}

QVBoxLayout* FrmArtAlta::ConstruyePanelImagen() {
    auto* derecha = new QVBoxLayout;
    PicLogo = new imagenes::CajaImagen(this);
    PicLogo->setObjectName("PicLogo");
    PicLogo->setMinimumSize(200, 160);
    derecha->addWidget(PicLogo, 1);
    auto* botones = new QHBoxLayout;
    CmdPegar = Boton(this, "CmdPegar", "PEGAR");
    CmdBuscar1 = Boton(this, "CmdBuscar1", "Buscar");
    CmdGoogle = Boton(this, "CmdGoogle", "Google");
    CmdQuitar1 = Boton(this, "CmdQuitar1", "Quitar");
    for (QPushButton* b : {CmdPegar, CmdBuscar1, CmdGoogle, CmdQuitar1}) botones->addWidget(b);
    derecha->addLayout(botones);
    lblMensaje = Etiqueta(this, "", "lblMensaje");
    derecha->addWidget(lblMensaje);
    ChkBaseMaestra = Caja(this, "ChkBaseMaestra", "Buscar en Base Maestra");
    ChkBuscarImagen = Caja(this, "ChkBuscarImagen", "Descargar imagen ");
    ChkOrdenDP = Caja(this, "ChkOrdenDP", "Descripcion y precio");
    ChkControlPrecios = Caja(this, "ChkControlPrecios", "Modo control de precio. ");
    ChkControlPrecios->setToolTip("solo pide codigo de barra");
    // The ampersand makes Alt+M toggle this box from the keyboard.
    ChkLimpiar = Caja(this, "ChkLimpiar", "&Mantener valores al grabar");
    ChkLimpiar->setChecked(true);
    for (QCheckBox* c : {ChkBaseMaestra, ChkBuscarImagen, ChkOrdenDP, ChkControlPrecios, ChkLimpiar})
        derecha->addWidget(c);
    return derecha;
}

void FrmArtAlta::ConstruyePreciosReferencia(QVBoxLayout* raiz) {
    LblProceso = Etiqueta(this, "", "LblProceso");
    LblProceso->setAlignment(Qt::AlignCenter);
    LblProceso->setFrameShape(QFrame::Box);
    // A label normally leaves its background to the parent. Filling it lets a palette colour show
    // behind the status text.
    LblProceso->setAutoFillBackground(true);
    // Service errors can be long and span several lines, and without wrapping one would force the
    // window wider.
    LblProceso->setWordWrap(true);
    raiz->addWidget(LblProceso);

    raiz->addWidget(Etiqueta(this, "PRECIOS DE REFERENCIA", "lblPrecios"));
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName("ListView1");
    // The offers are a flat list, so the space for expand arrows is dropped.
    ListView1->setRootIsDecorated(false);
    ListView1->setHeaderLabels({"Comencio", "Fecha", "Precio", "Cantidad Disponible", "Disponible", " URL"});
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);  // no row text is edited
    ListView1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    raiz->addWidget(ListView1, 1);
    raiz->addWidget(Etiqueta(this, "<Haga doble click en un item para abrir la oferta>", "lblHint"));
}

void FrmArtAlta::OrdenDeTabulacion() {
    // The tab order follows the screen, top to bottom.
    auto t = [&](int i) -> QWidget* { return txtFields[static_cast<size_t>(i)]; };
    const std::vector<QWidget*> orden = {t(8), CmdMaestro, t(0), t(1), t(4), TxtDesc[0], t(5), TxtDesc[1], t(3),
                                         TxtDesc[2], t(7), t(10), t(9), t(2), t(12), t(11), ChkFields[0],
                                         ChkFields[1], CmdPegar, CmdBuscar1, CmdGoogle, CmdQuitar1, ChkBaseMaestra,
                                         ChkBuscarImagen, ChkOrdenDP, ChkControlPrecios, ChkLimpiar, ListView1};
    // Each call links one widget to the next, so the pairs must be set in sequence to form a
    // single chain. Starting at 1 keeps i - 1 valid. The hidden fields 6 and 13 and TxtDesc[3] are
    // left out.
    for (size_t i = 1; i < orden.size(); ++i) QWidget::setTabOrder(orden[i - 1], orden[i]);
}

}  // namespace items::altarapida
