// The standard item window's controls, built from the field map: each field
// goes, with its caption and its description label, into the container of its
// place, in the order of its index.
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <map>

#include "controls/codesearch/busqueda_codigo.h"
#include "controls/commandbar/util_briv.h"
#include "controls/pagedgrid/bv_db_grid.h"
#include "items/window/field_map.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/util_controles.h"
#include "items/pictures/picture_panel.h"
#include "items/window/picture_panel_host.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/twips.h"
#include "platform/util/text.h"
#include "session/window_setup.h"

namespace items::ventana {

namespace {

QString Indexado(const char* arreglo, int i) { return QString("%1(%2)").arg(arreglo).arg(i); }

// The description column a lookup table's label shows.
const char* ColumnaDescripcion(const std::string& tag) {
    return platform::text::IEquals(tag, "vt_proveedores") ? "Razon_Social" : "descripcion";
}

// A container of fields laid out in `columnas` pairs of caption and field.
struct Contenedor {
    QGridLayout* grilla = nullptr;
    int columnas = 2;
    int n = 0;
    void Agrega(QWidget* leyenda, QWidget* campo, QWidget* descripcion) {
        const int fila = n / columnas, col = (n % columnas) * 3;
        grilla->addWidget(leyenda, fila, col);
        if (descripcion) {
            auto* caja = new QWidget;
            auto* h = new QHBoxLayout(caja);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(2);
            h->addWidget(campo, 1);
            h->addWidget(descripcion, 2);
            grilla->addWidget(caja, fila, col + 1, 1, 2);
        } else {
            grilla->addWidget(campo, fila, col + 1, 1, 2);
        }
        ++n;
    }
};

QWidget* Pagina(QTabWidget* tab, const QString& leyenda) {
    auto* w = new QWidget;
    tab->addTab(w, leyenda);
    return w;
}

Contenedor Grilla(QWidget* padre, int columnas) {
    auto* g = new QGridLayout(padre);
    g->setContentsMargins(4, 4, 4, 4);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(2);
    // The fields of every column share the width alike; captions take theirs.
    for (int c = 0; c < columnas * 3; ++c) g->setColumnStretch(c, c % 3 == 0 ? 0 : 1);
    return Contenedor{g, columnas, 0};
}

}  // namespace

// What the construction of one tab leaves to the next: the containers of the
// field map's places and the frames built around them.
struct FrmMA_Articulos::ArmadoFormulario {
    QWidget* marcoGeneral = nullptr;
    QWidget* checksGeneral = nullptr;
    QWidget* pImputacion = nullptr;
    QWidget* pMedidas = nullptr;
    QWidget* marcoUnidades = nullptr;
    QGroupBox* marcoBarras = nullptr;
    QWidget* marcoNLC = nullptr;
    QWidget* marcoInsumos = nullptr;
    std::map<Lugar, Contenedor> lugares;
};

void FrmMA_Articulos::ConstruyeFormulario() {
    using platform::ui::TwipsToPixels;
    setObjectName("frmMA_Articulos");
    setWindowTitle("Ferravonte");
    setProperty("BorderStyle", 1);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setFixedSize(TwipsToPixels(12060), TwipsToPixels(7425));

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    ConstruyeBarraLateral(*raiz);
    auto* cuerpo = new QHBoxLayout;
    cuerpo->setContentsMargins(2, 2, 2, 2);
    raiz->addLayout(cuerpo, 1);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    SSTab1->setProperty("Tag", "Tormiral");
    cuerpo->addWidget(SSTab1, 1);

    ConstruyePanelImagen(*cuerpo);

    ArmadoFormulario a;
    ConstruyePestanaGeneral(a);
    // Tab 1: notes; tab 2: history; tab 3: lists; tab 4: components; tab 5: browse.
    auto* t1 = Pagina(SSTab1, "&Observaciones");
    auto* t2 = Pagina(SSTab1, "Datos");
    auto* t3 = Pagina(SSTab1, "Listas ");
    auto* t4 = Pagina(SSTab1, "&Insumos");
    auto* t5 = Pagina(SSTab1, "&Planilla");
    ConstruyePestanaDatos(t2);
    ConstruyePestanaListasDeArticulo(a, t3);
    ConstruyePestanaInsumos(a, t4);
    ConstruyePestanaPlanilla(t5);

    // The containers of the field map's places.
    a.lugares[Lugar::GeneralDatos] = Grilla(a.marcoGeneral, 3);
    a.lugares[Lugar::Precios] = Grilla(FrmPrecios, 3);
    a.lugares[Lugar::MasDatos] = Grilla(a.marcoUnidades, 4);
    a.lugares[Lugar::CodigosBarra] = Grilla(a.marcoBarras, 3);
    a.lugares[Lugar::Imputacion] = Grilla(a.pImputacion, 2);
    a.lugares[Lugar::Medidas] = Grilla(a.pMedidas, 3);
    a.lugares[Lugar::Observaciones] = Grilla(t1, 1);
    a.lugares[Lugar::Insumos] = Grilla(a.marcoInsumos, 2);
    a.lugares[Lugar::NuevaListaCompras] = Grilla(a.marcoNLC, 3);

    ConstruyeCampos(a);
    ConstruyeCasillas(a);
    ConstruyeExtrasPrecios(a);
    ConstruyeCoeficientes(a);

    // The code-search box floats over the window; status bar at the bottom.
    BusquedaCodigo1 = new controls::codesearch::BusquedaCodigo(this);
    BusquedaCodigo1->setObjectName("BusquedaCodigo1");
    BusquedaCodigo1->hide();
    sbStatusBar = session::BarraEstado::Estandar(this);
    sbStatusBar->setObjectName("sbStatusBar");
    raiz->addWidget(sbStatusBar);
    ConstruyeEditoresGrilla();
    ConstruyePanelPrecios();
    ConstruyePestanaListas();
}

void FrmMA_Articulos::ConstruyeBarraLateral(QVBoxLayout& raiz) {
    using platform::ui::TwipsToPixels;
    // Side command bar across the top.
    UtilBriv1 = new controls::UtilBriv(this);
    UtilBriv1->setObjectName("UtilBriv1");
    UtilBriv1->ClearItems();
    UtilBriv1->AddItem("NUEVO", "Nuevo", "Nuevo (F3)");
    UtilBriv1->AddItem("BORRAR", "Borrar", "Borrar (F10)");
    UtilBriv1->AddItem("REPORTE", "Reporte", "Reporte (F4)");
    UtilBriv1->AddItem("CONSULTAR", "Consultar", "Consultar (F5)");
    UtilBriv1->AddItem("PLANILLA", "Planilla", "Planilla (F6)");
    UtilBriv1->SetItemVisible("PLANILLA", false);
    UtilBriv1->AddItem("CANCELAR", "Cancelar", "Cancelar (Esc)");
    UtilBriv1->AddItem("GRABAR", "Grabar", "Grabar (F2)");
    UtilBriv1->AddItem("CERRAR", "Cerrar", "Cerrar");
    UtilBriv1->SetItemHeight(600);
    UtilBriv1->setFixedHeight(TwipsToPixels(975));
    raiz.addWidget(UtilBriv1);
}

void FrmMA_Articulos::ConstruyePanelImagen(QHBoxLayout& cuerpo) {
    using platform::ui::TwipsToPixels;
    // Picture panel.
    auto* panel = new QWidget(this);
    panel->setFixedWidth(TwipsToPixels(2700));
    auto* vp = new QVBoxLayout(panel);
    vp->setContentsMargins(2, 2, 2, 2);
    lbltitulo = new QLabel("Actualizacion de articulos", panel);
    lbltitulo->setObjectName("lbltitulo");
    lbltitulo->setWordWrap(true);
    PanelImagen1 = CreaPanelImagen(*this, panel);
    vp->addWidget(lbltitulo);
    vp->addWidget(PanelImagen1, 1);
    cuerpo.addWidget(panel);
}

void FrmMA_Articulos::ConstruyePestanaGeneral(ArmadoFormulario& a) {
    // Tab 0: general data.
    auto* t0 = Pagina(SSTab1, " &Datos Generales");
    auto* v0 = new QVBoxLayout(t0);
    v0->setContentsMargins(2, 2, 2, 2);
    auto* cabecera = new QHBoxLayout;
    ChkLimpiar = new QCheckBox("&Mantener valores", t0);
    ChkLimpiar->setObjectName("ChkLimpiar");
    ChkLimpiar->setChecked(true);
    LblUsuario = new QLabel(t0);
    LblUsuario->setObjectName("LblUsuario");
    LblUsuario->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    CmdUnidadesDeMedida = new QPushButton("Unidades de &Medida", t0);
    CmdUnidadesDeMedida->setObjectName("CmdUnidadesDeMedida");
    CmdAumentoGlobal = new QPushButton("Aumento Global", t0);
    CmdAumentoGlobal->setObjectName("CmdAumentoGlobal");
    CmdArtSimilares = new QPushButton("Similares", t0);
    CmdArtSimilares->setObjectName("CmdArtSimilares");
    cabecera->setSpacing(2);
    // The buttons keep the width of their captions; the user's name takes what is left.
    for (QPushButton* b : {CmdUnidadesDeMedida, CmdAumentoGlobal, CmdArtSimilares})
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    cabecera->addWidget(ChkLimpiar);
    cabecera->addWidget(LblUsuario, 1);
    cabecera->addWidget(CmdUnidadesDeMedida);
    cabecera->addWidget(CmdAumentoGlobal);
    cabecera->addWidget(CmdArtSimilares);
    v0->addLayout(cabecera);

    SSTab2 = new QTabWidget(t0);
    SSTab2->setObjectName("SSTab2");
    v0->addWidget(SSTab2, 1);
    auto* pGeneral = Pagina(SSTab2, " Datos &Generales");
    auto* pPrecios = Pagina(SSTab2, "Precios  (F12)");
    auto* pMas = Pagina(SSTab2, "Mas Datos");

    auto* vg = new QVBoxLayout(pGeneral);
    vg->setContentsMargins(0, 0, 0, 0);
    a.marcoGeneral = new QWidget(pGeneral);
    vg->addWidget(a.marcoGeneral);
    a.checksGeneral = new QWidget(pGeneral);
    vg->addWidget(a.checksGeneral);
    SSTab3 = new QTabWidget(pGeneral);
    SSTab3->setObjectName("SSTab3");
    vg->addWidget(SSTab3);
    a.pImputacion = Pagina(SSTab3, "&Imputación Contable");
    auto* pTalle = Pagina(SSTab3, "Usa Talle");
    a.pMedidas = Pagina(SSTab3, "Pide Medidas");
    {
        auto* h = new QHBoxLayout(pTalle);
        dpdTalle = new QComboBox(pTalle);
        dpdTalle->setObjectName("dpdTalle");
        dpdColor = new QComboBox(pTalle);
        dpdColor->setObjectName("dpdColor");
        dpdSexo = new QComboBox(pTalle);
        dpdSexo->setObjectName("dpdSexo");
        cmdTalles = new QPushButton("Talles / Colores", pTalle);
        cmdTalles->setObjectName("cmdTalles");
        h->addWidget(dpdTalle);
        h->addWidget(dpdColor);
        h->addWidget(dpdSexo);
        h->addWidget(cmdTalles);
    }

    FrmPrecios = new QGroupBox(pPrecios);
    FrmPrecios->setObjectName("FrmPrecios");
    {
        auto* v = new QVBoxLayout(pPrecios);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(FrmPrecios);
    }
    a.marcoBarras = new QGroupBox("Códigos de Barra", pMas);
    a.marcoBarras->setObjectName("FrmCodigoBarra");
    a.marcoUnidades = new QWidget(pMas);
    {
        auto* v = new QVBoxLayout(pMas);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(a.marcoUnidades);
        v->addWidget(a.marcoBarras);
        MSFlexGrid5 = new platform::ui::FlexGrid(pMas);
        MSFlexGrid5->setObjectName("MSFlexGrid5");
        v->addWidget(MSFlexGrid5, 1);
    }
}

void FrmMA_Articulos::ConstruyePestanaDatos(QWidget* t2) {
    {
        auto* v = new QVBoxLayout(t2);
        CmdPreciosHis = new QPushButton("Historial de Precios", t2);
        CmdPreciosHis->setObjectName("CmdPreciosHis");
        MSFlexGrid1 = new platform::ui::FlexGrid(t2);
        MSFlexGrid1->setObjectName("MSFlexGrid1");
        v->addWidget(CmdPreciosHis);
        v->addWidget(MSFlexGrid1, 2);
        Documentos = new componentes::PanelDocumentos(t2, [this] { return TextoControl(txtFields[0]); });
        ListView1 = Documentos->ListView1;
    }
}

void FrmMA_Articulos::ConstruyePestanaListasDeArticulo(ArmadoFormulario& a, QWidget* t3) {
    a.marcoNLC = new QWidget;
    {
        auto* v = new QVBoxLayout(t3);
        LvwCompras = new QTreeWidget(t3);
        LvwCompras->setObjectName("LvwCompras");
        LvwVentas = new QTreeWidget(t3);
        LvwVentas->setObjectName("LvwVentas");
        frmNLCFrame = new QGroupBox("Nueva Lista de Compras", t3);
        frmNLCFrame->setObjectName("frmNLCFrame");
        auto* vn = new QVBoxLayout(frmNLCFrame);
        vn->addWidget(a.marcoNLC);
        cmbNLCMoneda = new QComboBox(frmNLCFrame);
        cmbNLCMoneda->setObjectName("cmbNLCMoneda");
        vn->addWidget(cmbNLCMoneda);
        frmNLCFrame->hide();
        v->addWidget(LvwCompras);
        v->addWidget(LvwVentas);
        v->addWidget(frmNLCFrame);
    }
}

void FrmMA_Articulos::ConstruyePestanaInsumos(ArmadoFormulario& a, QWidget* t4) {
    // The components tab owns its controls; the window's members name them.
    Insumos = new componentes::PestanaInsumos(componentes::FormaPestana::Estandar, t4, *this);
    MSFlexGrid2 = Insumos->MSFlexGrid2;
    MSFlexGrid4 = Insumos->MSFlexGrid4;
    TxtEdit2 = Insumos->TxtEdit2;
    txtEdit3 = Insumos->txtEdit3;
    lblTareas = Insumos->lblTareas;
    ChkInsumosPorPorcentaje = Insumos->ChkInsumosPorPorcentaje;
    ChkProduccion = Insumos->ChkProduccion;
    chkCosto = Insumos->chkCosto;
    lblCosto = Insumos->lblCosto;
    lblAcumPorcentaje = Insumos->lblAcumPorcentaje;
    a.marcoInsumos = Insumos->MarcoCampos;
}

void FrmMA_Articulos::ConstruyePestanaPlanilla(QWidget* t5) {
    {
        auto* v = new QVBoxLayout(t5);
        BvDbGrid1 = new controls::pagedgrid::BvDbGrid(t5);
        BvDbGrid1->setObjectName("BvDbGrid1");
        BvDbGrid1->hide();
        v->addWidget(BvDbGrid1);
    }
}

void FrmMA_Articulos::ConstruyeCampos(ArmadoFormulario& a) {
    using platform::ui::TwipsToPixels;
    const size_t n = 75;
    txtFields.assign(n, nullptr);
    lblDesc.assign(n, nullptr);
    lblLabels.assign(n, nullptr);
    std::vector<const CampoMapa*> porIndice(n, nullptr);
    for (const auto& c : MapaCampos())
        if (c.indice >= 0) porIndice[static_cast<size_t>(c.indice)] = &c;
    for (size_t i = 0; i < n; ++i) {
        const CampoMapa& c = *porIndice[i];
        QWidget* campo = nullptr;
        if (c.multilinea) {
            auto* p = new QPlainTextEdit;
            p->setTabChangesFocus(true);
            p->setFixedHeight(TwipsToPixels(c.lugar == Lugar::Observaciones ? 1500 : 600));
            campo = p;
        } else {
            auto* e = new QLineEdit;
            if (c.maxLength > 0) e->setMaxLength(c.maxLength);
            campo = e;
        }
        campo->setObjectName(Indexado("txtFields", static_cast<int>(i)));
        campo->setProperty("DataField", c.dataField);
        campo->setProperty("Tag", c.tag);
        campo->setProperty("CausesValidation", true);
        campo->installEventFilter(this);
        txtFields[i] = campo;

        auto* leyenda = new QLabel(c.leyenda);
        leyenda->setObjectName(Indexado("lblLabels", static_cast<int>(i)));
        leyenda->setProperty("DataField", c.dataField);
        lblLabels[i] = leyenda;
        if (platform::text::IStartsWith(c.dataField, "precio")) {
            const int clase = c.dataField[6] - '1';
            leyenda->setObjectName(Indexado("lblClase", clase));
            lblClase[static_cast<size_t>(clase)] = leyenda;
        }
        QLabel* descripcion = nullptr;
        if (*c.tag && i != 0 && !c.multilinea) {
            descripcion = new QLabel;
            // What a lookup finds is shown in the room the layout gives; a
            // long description must not take the field's width.
            descripcion->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            descripcion->setObjectName(Indexado("lblDesc", static_cast<int>(i)));
            descripcion->setProperty("DataField", c.dataField);
            descripcion->setProperty("Tag", ColumnaDescripcion(c.tag));
            lblDesc[i] = descripcion;
        }
        a.lugares[c.lugar].Agrega(leyenda, campo, descripcion);
    }
    lblNombreArticulo = lblLabels[0];
    lblNombreArticulo->setObjectName("lblNombreArticulo");
    lbRubro = lblLabels[3];
    lbRubro->setObjectName("lbRubro");
    Label7 = lblLabels[69];
    Label7->setObjectName("Label7");
    LblDescuentos = lblLabels[45];
    LblDescuentos->setObjectName("LblDescuentos");
    LblRecargos = lblLabels[50];
    LblRecargos->setObjectName("LblRecargos");
    txtFields[34]->hide();  // CodigoBarra4: UMCB4 is the sale unit here
    lblLabels[34]->hide();
    for (int i : {29, 70, 71}) txtFields[static_cast<size_t>(i)]->setEnabled(false);
}

void FrmMA_Articulos::ConstruyeCasillas(ArmadoFormulario& a) {
    // Check boxes.
    ChkFields.assign(15, nullptr);
    auto* gChecks = new QGridLayout(a.checksGeneral);
    gChecks->setContentsMargins(4, 0, 4, 0);
    int enGeneral = 0;
    for (const auto& c : MapaChecks()) {
        auto* chk = new QCheckBox(c.leyenda);
        chk->setObjectName(Indexado("ChkFields", c.indice));
        chk->setProperty("DataField", c.dataField);
        ChkFields[static_cast<size_t>(c.indice)] = chk;
        if (c.lugar == Lugar::GeneralDatos) {
            gChecks->addWidget(chk, enGeneral / 5, enGeneral % 5);
            ++enGeneral;
        } else {
            auto& dest = a.lugares[c.lugar];
            dest.grilla->addWidget(chk, dest.grilla->rowCount(), 0, 1, 3);
        }
    }
    ChkFields[8]->hide();   // UsaTalle
    ChkFields[14]->hide();  // url1
}

void FrmMA_Articulos::ConstruyeExtrasPrecios(ArmadoFormulario& a) {
    // Prices frame extras: the IVA notice, the currency, the conditional prices.
    {
        auto& p = a.lugares[Lugar::Precios];
        const int fila = p.grilla->rowCount();
        lblPreciosIva = new QLabel(FrmPrecios);
        lblPreciosIva->setObjectName("lblPreciosIva");
        lblPreciosIva->hide();
        CmbMoneda = new QComboBox(FrmPrecios);
        CmbMoneda->setObjectName("CmbMoneda");
        CmbMoneda->setToolTip("Imprime equivalencia en la moneda seleccionada");
        ChkRespetaPorcentaje = new QCheckBox("Precios segun porcentajes sobre costo", FrmPrecios);
        ChkRespetaPorcentaje->setObjectName("ChkRespetaPorcentaje");
        ChkIVA0 = new QCheckBox("IVA 0 Consumidor Final", FrmPrecios);
        ChkIVA0->setObjectName("ChkIVA0");
        CmdCotizar = new QPushButton("&Cotizar", FrmPrecios);
        CmdCotizar->setObjectName("CmdCotizar");
        p.grilla->addWidget(CmbMoneda, fila, 0, 1, 3);
        p.grilla->addWidget(ChkRespetaPorcentaje, fila, 3, 1, 3);
        p.grilla->addWidget(ChkIVA0, fila, 6, 1, 3);
        p.grilla->addWidget(CmdCotizar, fila, 9, 1, 3);
        p.grilla->addWidget(lblPreciosIva, fila + 1, 0, 1, 12);
        auto* h = new QHBoxLayout;
        TxtCondicionMayor = new QLineEdit(FrmPrecios);
        TxtCondicionMayor->setObjectName("TxtCondicionMayor");
        TxtCondicionClase = new QLineEdit(FrmPrecios);
        TxtCondicionClase->setObjectName("TxtCondicionClase");
        TxtCondicionMayor1 = new QLineEdit(FrmPrecios);
        TxtCondicionMayor1->setObjectName("TxtCondicionMayor1");
        TxtCondicionClase1 = new QLineEdit(FrmPrecios);
        TxtCondicionClase1->setObjectName("TxtCondicionClase1");
        h->addWidget(new QLabel("Cantidad Mayor a", FrmPrecios));
        h->addWidget(TxtCondicionMayor);
        h->addWidget(new QLabel("Clase Precio", FrmPrecios));
        h->addWidget(TxtCondicionClase);
        h->addWidget(TxtCondicionMayor1);
        h->addWidget(TxtCondicionClase1);
        for (size_t i = 0; i < LBLMONEDAPESOS.size(); ++i) {
            LBLMONEDAPESOS[i] = new QLabel(FrmPrecios);
            LBLMONEDAPESOS[i]->setObjectName(Indexado("LBLMONEDAPESOS", static_cast<int>(i)));
            LBLMONEDAPESOS[i]->hide();
            h->addWidget(LBLMONEDAPESOS[i]);
        }
        p.grilla->addLayout(h, fila + 2, 0, 1, 12);
    }
}

void FrmMA_Articulos::ConstruyeCoeficientes(ArmadoFormulario& a) {
    // Units of "Mas Datos": their coefficients; bar-code units: theirs.
    {
        auto& m = a.lugares[Lugar::MasDatos];
        const int fila = m.grilla->rowCount();
        const char* const columnas[3] = {"CoefCpra", "CoefStk", "CoefTTe"};
        for (int i = 0; i < 3; ++i) {
            TxtCoeficiente[static_cast<size_t>(i)] = new QLineEdit("0.00", a.marcoUnidades);
            TxtCoeficiente[static_cast<size_t>(i)]->setObjectName(Indexado("TxtCoeficiente", i));
            TxtCoeficiente[static_cast<size_t>(i)]->setProperty("DataField", columnas[i]);
            m.grilla->addWidget(TxtCoeficiente[static_cast<size_t>(i)], fila, i * 2, 1, 2);
        }
        auto& b = a.lugares[Lugar::CodigosBarra];
        const int filaB = b.grilla->rowCount();
        for (int i = 0; i < 4; ++i) {
            auto* e = new QLineEdit("0.00", a.marcoBarras);
            e->setObjectName(Indexado("txtCoefEAN", i));
            e->setProperty("DataField", QString::fromStdString(ColumnaCoefEAN(i)));
            e->setMaxLength(4);
            txtCoefEAN[static_cast<size_t>(i)] = e;
            b.grilla->addWidget(e, filaB, i * 2, 1, 2);
        }
        // Check digit of the main bar code; clicking it validates nothing.
        cmdDV = new QPushButton("DV", a.marcoBarras);
        cmdDV->setObjectName("cmdDV");
        cmdDV->setProperty("CausesValidation", false);
        b.grilla->addWidget(cmdDV, filaB, 8);
        TxtDiasCaducidad = new QLineEdit(a.marcoGeneral);
        TxtDiasCaducidad->setObjectName("TxtDiasCaducidad");
        TxtDiasCaducidad->setPlaceholderText("Dias Vencim.");
        auto& g = a.lugares[Lugar::GeneralDatos];
        g.grilla->addWidget(TxtDiasCaducidad, g.grilla->rowCount(), 0);
    }
}

}  // namespace items::ventana
