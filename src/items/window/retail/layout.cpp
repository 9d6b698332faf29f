// The retail item window's controls: the shared steps of the base with the
// retail pages, each field from the field map into the container of its
// place.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>
#include <QHeaderView>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "controls/codesearch/code_search.h"
#include "items/forms/control_utility.h"
#include "items/pictures/picture_panel.h"
#include "items/window/picture_panel_host.h"
#include "items/window/retail/freight_tab.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/window_variant.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/twips.h"

namespace items::ventana {

namespace {

// A caption shown and hidden with the control it names.
class SigueVisibilidad : public QObject {
public:
    SigueVisibilidad(QWidget* control, QWidget* leyenda) : QObject(control), leyenda_(leyenda) {
        control->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::ShowToParent) leyenda_->show();
        else if (e->type() == QEvent::HideToParent) leyenda_->hide();
        return false;
    }

private:
    QWidget* leyenda_;
};

QGroupBox* Marco(const char* nombre, const char* texto, QWidget* padre) {
    auto* g = new QGroupBox(QString::fromUtf8(texto), padre);
    g->setObjectName(nombre);
    return g;
}

}  // namespace

// What the construction of one page leaves to the next.
struct FrmMA_ArticulosSuper::ArmadoFormulario {
    QWidget* codigo = nullptr;  // code and description on the first tab itself
    QWidget* marcoGeneral = nullptr;
    QWidget* checksGeneral = nullptr;
    QWidget* marcoPrecios = nullptr;
    QWidget* marcoUnidades = nullptr;
    QGroupBox* marcoBarras = nullptr;
    QWidget* marcoNLC = nullptr;
    QWidget* observaciones = nullptr;
    QWidget* marcoInsumos = nullptr;
    QWidget* dias = nullptr;  // the shelf life's caption and box
    LugaresFormulario lugares;
};

FrmMA_ArticulosSuper::FrmMA_ArticulosSuper(QWidget* parent) : FrmArticulosBase(VarianteRetail(), parent) {
    ConstruyeFormulario();
    ConectaEventosCampos();
    ConectaPestanaPrecios();
    ConectaPestanas();
    ConectaBotonesCodigo();
}

FrmMA_ArticulosSuper::~FrmMA_ArticulosSuper() = default;

void FrmMA_ArticulosSuper::ConstruyeFormulario() {
    const VarianteVentana& v = Variante();
    QVBoxLayout* raiz = &ConstruyeMarcoVentana();
    ConstruyeSSTab1(this);
    raiz->addWidget(SSTab1, 3);

    ArmadoFormulario a;
    ConstruyeGeneralYCodigo(a);
    a.observaciones = Pagina(SSTab1, v.pestanas[1]);
    ConstruyeHistorialYFicha(Pagina(SSTab1, v.pestanas[2]));
    ConstruyeListasDelArticulo(a, Pagina(SSTab1, v.pestanas[3]));
    a.marcoInsumos = ConstruyePestanaInsumos(Pagina(SSTab1, v.pestanas[4]));
    {
        // "Otras": the freight and insurance frame.
        auto* otras = Pagina(SSTab1, v.pestanas[5]);
        auto* vo = new QVBoxLayout(otras);
        FrmFlete = Marco("FrmFlete", "Calculo de Fleto y/o seguro", otras);
        vo->addWidget(FrmFlete, 1);
    }
    ConstruyePestanaPlanilla(Pagina(SSTab1, v.pestanas[6]));
    ConstruyePanelListasVenta(*raiz);

    // The containers of the field map's places.
    a.lugares[Lugar::GeneralRetail] = Grilla(a.codigo, 2);
    // Two pairs a row: a code's description has the room of its text; the
    // rows close up to leave the page's height to the categories' box.
    a.lugares[Lugar::GeneralDatos] = Grilla(a.marcoGeneral, 2);
    a.lugares[Lugar::GeneralDatos].grilla->setVerticalSpacing(0);
    // The cost panel's fields are made in a hidden scratch frame, then laid
    // out in the panel by OrdenaPanelCosto.
    auto* creacionCosto = new QWidget(a.marcoPrecios);
    creacionCosto->hide();
    a.lugares[Lugar::Precios] = Grilla(creacionCosto, 3);
    a.lugares[Lugar::MasDatos] = Grilla(a.marcoUnidades, 4);
    a.lugares[Lugar::CodigosBarra] = Grilla(a.marcoBarras, 3);
    a.lugares[Lugar::Observaciones] = Grilla(a.observaciones, 1);
    a.lugares[Lugar::Insumos] = Grilla(a.marcoInsumos, 2);
    a.lugares[Lugar::NuevaListaCompras] = Grilla(a.marcoNLC, 3);
    a.lugares[Lugar::Ocultos] = Grilla(FrmOcultos, 3);

    ConstruyeCampos(a.lugares);
    PonEnFilaEntera(a.lugares.at(Lugar::GeneralDatos), {Campo("CuentaProveedor"), Campo("IdFamilia")}, true);
    ConstruyeCasillas(a.lugares, a.checksGeneral, 4);
    // The shelf life in the first free cell after the check boxes: the page's
    // height goes to the fields.
    if (auto* casillas = qobject_cast<QGridLayout*>(a.checksGeneral->layout())) {
        casillas->setVerticalSpacing(0);
        const int fila = casillas->rowCount() - 1, ultima = casillas->columnCount() - 1;
        if (casillas->itemAtPosition(fila, ultima))
            casillas->addWidget(a.dias, fila + 1, 0);
        else
            casillas->addWidget(a.dias, fila, ultima);
    }
    ConstruyeCoeficientes(a.lugares.at(Lugar::MasDatos), a.marcoUnidades, a.lugares.at(Lugar::CodigosBarra),
                          a.marcoBarras);
    OrdenaPanelCosto(a.marcoPrecios);

    // The freight tab's code-search box beside the window's own.
    BusquedaCodigo2 = new controls::codesearch::BusquedaCodigo(this);
    BusquedaCodigo2->setObjectName("BusquedaCodigo2");
    BusquedaCodigo2->hide();
    FleteSeguro = std::make_unique<PestanaFlete>(*this, *FrmFlete, *BusquedaCodigo2);
    ConstruyeBusquedaYBarraEstado(*raiz);
    ConstruyeEditorPersonalizados();
    ConstruyeGrillaVentas();
    ConstruyeEditorVentasYCompulsa();
    PreparaPestanaListas();
    ConectaPersonalizados();
    // "DV" beside the bar codes; clicking it checks no field.
    cmdDV = Boton("cmdDV", "DV", a.marcoBarras);
    cmdDV->setProperty("CausesValidation", false);
    a.lugares.at(Lugar::CodigosBarra).grilla->addWidget(cmdDV, a.lugares.at(Lugar::CodigosBarra).grilla->rowCount() - 1, 8);
    ConectaBotonesComunes();
    // A change of a flag box, by the user or by code, runs its reaction.
    for (size_t i = 0; i < ChkFields.size(); ++i) {
        if (!ChkFields[i]) continue;
        const int indice = static_cast<int>(i);
        connect(ChkFields[i], &QCheckBox::toggled, this, [this, indice] { ChkFields_Click(indice); });
    }
    connect(CmbMoneda, &QComboBox::activated, this, [this] { CmbMoneda_Click(); });
}

void FrmMA_ArticulosSuper::ConstruyeGeneralYCodigo(ArmadoFormulario& a) {
    const PestanaGeneral g = ConstruyeCabeceraGeneral();
    auto* t0 = g.pagina;
    auto* cabecera = g.cabecera;
    cmdlibre = Boton("cmdlibre", "1 &libre", t0);
    cmdBuscaHuecos = Boton("cmdBuscaHuecos", "> 10000", t0);
    // The title: code and description of the article on screen, on the
    // same row, so that the tabs leave the sale lists their room.
    lbltitulo = new QLabel("Actualizacion de articulos", t0);
    lbltitulo->setObjectName("lbltitulo");
    lbltitulo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    cabecera->addWidget(ChkLimpiar);
    cabecera->addWidget(LblUsuario);
    cabecera->addSpacing(12);
    cabecera->addWidget(lbltitulo, 1);
    cabecera->addWidget(cmdlibre);
    cabecera->addWidget(cmdBuscaHuecos);
    g.columna->addLayout(cabecera);
    a.codigo = new QWidget(t0);
    g.columna->addWidget(a.codigo);
    const Subpestanas sub = ConstruyeSubpestanasGenerales(g);
    QWidget* pGeneral = sub.general;

    // General data: its buttons, the frame of fields and check boxes with the
    // hidden size, colour and sex frame inside.
    auto* vg = sub.columnaGeneral;
    // The page's buttons beside its tab, on the tab bar's row, shown with the
    // page only: the page's height goes to the fields.
    auto* esquina = new QWidget(SSTab2);
    esquina->setObjectName("BotonesDatosGenerales");
    auto* botones = new QHBoxLayout(esquina);
    botones->setContentsMargins(0, 0, 0, 0);
    CmdArtSimilares = Boton("CmdArtSimilares", "Similares", esquina);
    CmdAumentoGlobal = Boton("CmdAumentoGlobal", "Aumento Global", esquina);
    CmdAumentoGlobal->setEnabled(false);
    CmdUnidadesDeMedida = Boton("CmdUnidadesDeMedida", "Unidades de &Medida", esquina);
    CmdBaseMaestra = Boton("CmdBaseMaestra", "CARGA RAPIDA", esquina);
    CmdBaseMaestra->setToolTip("Busca base de datos de codigos de barra Maestra- Requiere conexion a internet");
    CmdBaseMaestra->hide();
    for (QPushButton* b : {CmdArtSimilares, CmdAumentoGlobal, CmdUnidadesDeMedida, CmdBaseMaestra})
        botones->addWidget(b);
    SSTab2->setCornerWidget(esquina, Qt::TopRightCorner);
    connect(SSTab2, &QTabWidget::currentChanged, esquina, [esquina](int i) { esquina->setVisible(i == 0); });
    auto* general = new QWidget(pGeneral);
    general->setObjectName("FrmGeneral");
    auto* vgg = new QVBoxLayout(general);
    vgg->setContentsMargins(0, 0, 0, 0);
    a.marcoGeneral = new QWidget(general);
    a.checksGeneral = new QWidget(general);
    FrmTalleColorSexo = new QWidget(general);
    FrmTalleColorSexo->setObjectName("FrmTalleColorSexo");
    ConstruyeCombosTalleColorSexo(FrmTalleColorSexo);
    FrmTalleColorSexo->hide();
    vgg->addWidget(a.marcoGeneral);
    vgg->addWidget(a.checksGeneral);
    // The shelf life in days, laid out beside the check boxes
    // (PonDiasEnCasillas).
    a.dias = new QWidget(a.checksGeneral);
    a.dias->setObjectName("FrmDiasCaducidad");
    TxtDiasCaducidad = new QLineEdit(a.dias);
    TxtDiasCaducidad->setObjectName("TxtDiasCaducidad");
    auto* dias = new QHBoxLayout(a.dias);
    dias->setContentsMargins(0, 0, 0, 0);
    auto* leyendaDias = new QLabel("Dias Vencim.:", a.dias);
    leyendaDias->setObjectName("lblDiasCaducidad");
    dias->addWidget(leyendaDias);
    dias->addWidget(TxtDiasCaducidad, 1);
    vgg->addWidget(FrmTalleColorSexo);
    // The picture panel beside the general data.
    auto* cuerpo = new QHBoxLayout;
    cuerpo->addWidget(general, 3);
    PanelImagen1 = CreaPanelImagen(*this, pGeneral);
    PanelImagen1->setObjectName("PanelImagen1");
    cuerpo->addWidget(PanelImagen1, 1);
    vg->addLayout(cuerpo, 1);

    ConstruyePestanaCosto(a, sub.precios);
    ConstruyePestanaMasDatos(a, sub.mas);
}

// The cost panel in the order the cost is worked out, each box with its
// caption beside it or its heading above it: the supplier's list price with
// VAT and taxes; the discounts and surcharges in a row each under its number;
// freight and insurance; the cost with its date; the notes.
void FrmMA_ArticulosSuper::OrdenaPanelCosto(QWidget* marco) {
    auto* g = new QGridLayout(marco);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    std::vector<QWidget*> orden;  // the boxes as laid out: Tab follows them
    const auto leyenda = [&](const char* columna, const char* texto) {
        QWidget* c = Campo(columna);
        if (c) orden.push_back(c);
        const int i = IndiceDeColumna(columna);
        QLabel* l = i >= 0 ? lblLabels[static_cast<size_t>(i)] : nullptr;
        if (l && texto) l->setText(QString::fromUtf8(texto));
        return std::pair<QLabel*, QWidget*>{l, c};
    };
    // Caption and box at (fila, col): the caption in column col, the box in col + 1.
    const auto par = [&](int fila, int col, const char* columna, const char* texto, int ancho = 1) {
        auto [l, c] = leyenda(columna, texto);
        if (!c) return;
        if (l) g->addWidget(l, fila, col);
        g->addWidget(c, fila, col + 1, 1, ancho);
    };
    // A row of boxes under their numbers, after the row's heading.
    const auto serie = [&](int fila, const char* titulo, const std::vector<const char*>& columnas) {
        auto* rotulo = new QLabel(QString::fromUtf8(titulo), marco);
        rotulo->setObjectName(QString("lblSerie%1").arg(fila));
        g->addWidget(rotulo, fila + 1, 0);
        auto* cajas = new QGridLayout;
        cajas->setHorizontalSpacing(3);
        cajas->setVerticalSpacing(0);
        for (size_t k = 0; k < columnas.size(); ++k) {
            auto [l, c] = leyenda(columnas[k], nullptr);
            if (!c) continue;
            if (l) {
                l->setAlignment(Qt::AlignCenter);
                cajas->addWidget(l, 0, static_cast<int>(k));
            }
            cajas->addWidget(c, 1, static_cast<int>(k));
        }
        g->addLayout(cajas, fila, 1, 2, 5);
    };
    par(0, 0, "precio1", nullptr);
    par(0, 2, "TasaIVA", nullptr);
    par(0, 4, "Impuestos", nullptr);
    serie(1, "Descuentos %.", {"Dto1", "Dto2", "Dto3", "Dto4", "Dto5", "Dto6", "Dto7", "Dto8", "Dto9"});
    par(3, 0, "FhDtoDesde", nullptr);
    par(3, 2, "FhDtoHasta", nullptr);
    serie(4, "Recargos %.", {"Rec1", "Rec2", "Rec3"});
    par(6, 0, "IdTarifaFlete", nullptr);
    par(6, 2, "precio2", nullptr);
    par(7, 0, "PorcSeguro", nullptr);
    par(7, 2, "precio3", nullptr);
    par(8, 0, "Costo", nullptr);
    par(8, 2, "FhUltimoCosto", nullptr);
    par(8, 4, "StockOferta", nullptr);
    par(9, 0, "Observaciones", nullptr, 5);
    if (QCheckBox* exento = Check("Exento")) g->addWidget(exento, 10, 0, 1, 3);
    for (int c : {1, 3, 5}) g->setColumnStretch(c, 1);
    // The class names head no column here: each box has its own caption.
    for (QLabel* l : lblClase) l->hide();
    for (size_t k = 1; k < orden.size(); ++k) setTabOrder(orden[k - 1], orden[k]);
}

void FrmMA_ArticulosSuper::ConstruyePestanaCosto(ArmadoFormulario& a, QWidget* pagina) {
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(0, 0, 0, 0);
    FrmCosto = Marco("FrmCosto", "", pagina);
    v->addWidget(FrmCosto, 1);
    auto* vc = new QVBoxLayout(FrmCosto);
    auto* cabecera = new QHBoxLayout;
    for (size_t i = 0; i < LblDesc1.size(); ++i) {
        LblDesc1[i] = new QLabel(FrmCosto);
        LblDesc1[i]->setObjectName(Indexado("LblDesc1", static_cast<int>(i)));
        cabecera->addWidget(LblDesc1[i], i == 1 ? 1 : 0);
    }
    LblDesc1[0]->setText("Cod: ");
    vc->addLayout(cabecera);
    // Column titles of the class prices.
    auto* titulos = new QHBoxLayout;
    for (size_t i = 0; i < lblClase.size(); ++i) {
        lblClase[i] = new QLabel(FrmCosto);
        lblClase[i]->setObjectName(Indexado("lblClase", static_cast<int>(i)));
        titulos->addWidget(lblClase[i], 1);
    }
    vc->addLayout(titulos);
    a.marcoPrecios = new QWidget(FrmCosto);
    vc->addWidget(a.marcoPrecios);
    ConstruyePrecioNeto(*vc);
    CmbMoneda = new QComboBox(FrmCosto);
    CmbMoneda->setObjectName("CmbMoneda");
    CmbMoneda->setToolTip(Variante().ayudaMoneda);
    {
        auto* fila = new QHBoxLayout;
        auto* leyenda = new QLabel("Moneda:", FrmCosto);
        leyenda->setObjectName("lblMoneda");
        fila->addWidget(leyenda);
        fila->addWidget(CmbMoneda, 1);
        new SigueVisibilidad(CmbMoneda, leyenda);
        vc->addLayout(fila);
    }
    // The draft summary: multi-line, locked, both scroll bars, pale yellow;
    // the hint icon beside it shows or hides it.
    txtToolsTips = new QPlainTextEdit(FrmCosto);
    txtToolsTips->setObjectName("txtToolsTips");
    txtToolsTips->setReadOnly(true);
    txtToolsTips->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtToolsTips->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtToolsTips->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    {
        QPalette pal = txtToolsTips->palette();
        pal.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xC0));
        txtToolsTips->setPalette(pal);
    }
    txtToolsTips->hide();
    ImgToolTips = new QLabel(FrmCosto);
    ImgToolTips->setObjectName("ImgToolTips");
    ImgToolTips->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    ImgToolTips->setCursor(Qt::PointingHandCursor);
    ImgToolTips->hide();
    txtToolsTips->setFixedHeight(platform::ui::TwipsToPixels(900));
    auto* resumen = new QHBoxLayout;
    resumen->addWidget(ImgToolTips, 0, Qt::AlignTop);
    resumen->addWidget(txtToolsTips, 1);
    vc->addLayout(resumen);
    vc->addStretch(1);
    FrmCompulsa = Marco("FrmCompulsa", "", pagina);
    FrmCompulsa->hide();
    v->addWidget(FrmCompulsa);
}

void FrmMA_ArticulosSuper::ConstruyePestanaMasDatos(ArmadoFormulario& a, QWidget* pagina) {
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(0, 0, 0, 0);
    a.marcoUnidades = new QWidget(pagina);
    a.marcoBarras = Marco("FrmCodigoBarra", "Códigos de Barra", pagina);
    MSFlexGrid5 = new platform::ui::FlexGrid(pagina);
    MSFlexGrid5->setObjectName("MSFlexGrid5");
    // The units and bar codes keep their rows whole; the custom fields
    // scroll in what is left, three rows at least.
    for (QWidget* m : {a.marcoUnidades, static_cast<QWidget*>(a.marcoBarras)})
        m->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    MSFlexGrid5->setMinimumHeight(3 * MSFlexGrid5->verticalHeader()->defaultSectionSize() +
                                  2 * MSFlexGrid5->frameWidth());
    v->addWidget(a.marcoUnidades);
    v->addWidget(a.marcoBarras);
    v->addWidget(MSFlexGrid5, 1);
}

void FrmMA_ArticulosSuper::ConstruyeHistorialYFicha(QWidget* pagina) {
    auto* v = new QVBoxLayout(pagina);
    CmdPreciosHis = Boton("CmdPreciosHis", "Historial de Precios", pagina);
    MSFlexGrid1 = new platform::ui::FlexGrid(pagina);
    MSFlexGrid1->setObjectName("MSFlexGrid1");
    v->addWidget(CmdPreciosHis);
    v->addWidget(MSFlexGrid1, 1);
    ConstruyeFichaStock(*v, pagina);
    PreparaHistorialPrecios();
}

void FrmMA_ArticulosSuper::ConstruyeListasDelArticulo(ArmadoFormulario& a, QWidget* pagina) {
    auto* v = new QVBoxLayout(pagina);
    LblMensajeLista = new QLabel(pagina);
    LblMensajeLista->setObjectName("LblMensajeLista");
    v->addWidget(LblMensajeLista);

    // Purchase lists: both check-all buttons hidden; "Nueva" opens the frame.
    auto* hc = new QHBoxLayout;
    hc->addWidget(new QLabel(" Proveedores de este producto", pagina), 1);
    cmdNuevaListaCompras = Boton("cmdNuevaListaCompras", "Nueva", pagina);
    cmdMarcarC = Boton("cmdMarcarC", "Macar Todo", pagina);
    cmdDesMarcarC = Boton("cmdDesMarcarC", "DesMarcar Todo", pagina);
    for (QPushButton* b : {cmdNuevaListaCompras, cmdMarcarC, cmdDesMarcarC}) hc->addWidget(b);
    cmdMarcarC->hide();
    cmdDesMarcarC->hide();
    v->addLayout(hc);
    LvwCompras = new QTreeWidget(pagina);
    LvwCompras->setObjectName("LvwCompras");
    v->addWidget(LvwCompras, 1);

    auto* hv = new QHBoxLayout;
    hv->addWidget(new QLabel("  Lista de Precios de Ventas", pagina), 1);
    cmdMarcarV = Boton("cmdMarcarV", "Macar Todo", pagina);
    cmdDesMarcarV = Boton("cmdDesMarcarV", "DesMarcar Todo", pagina);
    hv->addWidget(cmdMarcarV);
    hv->addWidget(cmdDesMarcarV);
    v->addLayout(hv);
    LvwVentas = new QTreeWidget(pagina);
    LvwVentas->setObjectName("LvwVentas");
    v->addWidget(LvwVentas, 1);

    frmNLCFrame = Marco("frmNLCFrame", "Nueva Lista de Compras", pagina);
    auto* vn = new QVBoxLayout(frmNLCFrame);
    a.marcoNLC = new QWidget(frmNLCFrame);
    vn->addWidget(a.marcoNLC);
    vn->addWidget(new QLabel("Moneda", frmNLCFrame));
    cmbNLCMoneda = new QComboBox(frmNLCFrame);
    cmbNLCMoneda->setObjectName("cmbNLCMoneda");
    vn->addWidget(cmbNLCMoneda);
    frmNLCFrame->hide();
    v->addWidget(frmNLCFrame);
}

void FrmMA_ArticulosSuper::ConstruyePanelListasVenta(QVBoxLayout& raiz) {
    // The bottom panel: the sale price lists with their editor, and the
    // hidden frame of the fields only code reaches.
    FrmPrecios = Marco("FrmPrecios", "   Listas de Precios de Ventas", this);
    auto* v = new QVBoxLayout(FrmPrecios);
    v->setContentsMargins(2, 2, 2, 2);
    auto* cabecera = new QHBoxLayout;
    LblArt = new QLabel(FrmPrecios);
    LblArt->setObjectName("LblArt");
    LblPrecioInsert = new QLabel(FrmPrecios);
    LblPrecioInsert->setObjectName("LblPrecioInsert");
    cabecera->addWidget(LblArt, 1);
    cabecera->addWidget(LblPrecioInsert);
    v->addLayout(cabecera);
    MSFlexGrid6 = new platform::ui::FlexGrid(FrmPrecios);
    MSFlexGrid6->setObjectName("MSFlexGrid6");
    // The panel's design height: the titles and six lists in view above the
    // scroll bar; the tabs above take the rest.
    MSFlexGrid6->setMinimumHeight(7 * MSFlexGrid6->verticalHeader()->defaultSectionSize() +
                                  MSFlexGrid6->horizontalScrollBar()->sizeHint().height() +
                                  2 * MSFlexGrid6->frameWidth());
    v->addWidget(MSFlexGrid6, 1);
    txtEditV = new QLineEdit(FrmPrecios);
    txtEditV->setObjectName("txtEditV");
    txtEditV->setFrame(false);
    txtEditV->hide();
    FrmOcultos = Marco("FrmOcultos", "Ocultos", FrmPrecios);
    FrmOcultos->hide();
    v->addWidget(FrmOcultos);
    raiz.addWidget(FrmPrecios, 2);
}

}  // namespace items::ventana
