// The standard item window's controls, built from the field map: each field
// goes, with its caption and its description label, into the container of its
// place, in the order of its index.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

#include "controls/codesearch/code_search.h"
#include "controls/commandbar/util_briv.h"
#include "controls/pagedgrid/bv_db_grid.h"
#include "items/forms/control_utility.h"
#include "items/window/field_map.h"
#include "items/window/frm_ma_articulos.h"
#include "items/pictures/picture_panel.h"
#include "items/window/picture_panel_host.h"
#include "items/window/window_variant.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/twips.h"
#include "platform/util/text.h"
#include "session/window_setup.h"

namespace items::ventana {


// What the construction of one tab leaves to the next: the containers of the
// field map's places and the frames built around them.
struct FrmMA_Articulos::ArmadoFormulario {
    // The fields down to marcoBarras are set by ConstruyePestanaGeneral. The widgets belong to
    // their Qt parents, so this struct, a local of ConstruyeFormulario, can go once the form is
    // built.
    QWidget* marcoGeneral = nullptr;
    QWidget* checksGeneral = nullptr;
    QWidget* pImputacion = nullptr;
    QWidget* pMedidas = nullptr;
    QWidget* marcoUnidades = nullptr;
    QGroupBox* marcoBarras = nullptr;
    // Set by ConstruyePestanaListasDeArticulo, and marcoInsumos by the components tab; both are
    // needed before the grids are made.
    QWidget* marcoNLC = nullptr;
    QWidget* marcoInsumos = nullptr;
    LugaresFormulario lugares;
};

// Works in three passes: first the tabs and their empty frames, then a grid on each frame and the
// mapped fields in those grids, and last the names and extras that rely on the fields being there.
// A step moved ahead of its pass would meet null frames or missing fields.
void FrmMA_Articulos::ConstruyeFormulario() {
    const VarianteVentana& v = Variante();
    QVBoxLayout* raiz = &ConstruyeMarcoVentana();
    auto* cuerpo = new QHBoxLayout;
    cuerpo->setContentsMargins(2, 2, 2, 2);
    raiz->addLayout(cuerpo, 1);
    // Has to run before the next line and before the Pagina calls, which use SSTab1.
    ConstruyeSSTab1(this);
    // The stretch of 1 gives the tabs the width that the picture panel, fixed in width and added
    // next, does not take.
    cuerpo->addWidget(SSTab1, 1);

    ConstruyePanelImagen(*cuerpo);

    ArmadoFormulario a;
    ConstruyePestanaGeneral(a);
    // Tab 1: notes; tab 2: history; tab 3: lists; tab 4: components; tab 5: browse.
    auto* t1 = Pagina(SSTab1, v.pestanas[1]);
    // The order of these calls is the order of the tabs, so the captions in v.pestanas must keep
    // the same order.
    auto* t2 = Pagina(SSTab1, v.pestanas[2]);
    auto* t3 = Pagina(SSTab1, v.pestanas[3]);
    auto* t4 = Pagina(SSTab1, v.pestanas[4]);
    auto* t5 = Pagina(SSTab1, v.pestanas[5]);
    ConstruyePestanaDatos(t2);
    ConstruyePestanaListasDeArticulo(a, t3);
    a.marcoInsumos = ConstruyePestanaInsumos(t4);
    ConstruyePestanaPlanilla(t5);

    // The containers of the field map's places.
    a.lugares[Lugar::GeneralDatos] = Grilla(a.marcoGeneral, 3);
    // FrmPrecios is a member and not part of the struct because ConstruyeExtrasPrecios also uses
    // it as a parent.
    a.lugares[Lugar::Precios] = Grilla(FrmPrecios, 3);
    a.lugares[Lugar::MasDatos] = Grilla(a.marcoUnidades, 4);
    a.lugares[Lugar::CodigosBarra] = Grilla(a.marcoBarras, 3);
    a.lugares[Lugar::Imputacion] = Grilla(a.pImputacion, 2);
    a.lugares[Lugar::Medidas] = Grilla(a.pMedidas, 3);
    a.lugares[Lugar::Observaciones] = Grilla(t1, 1);
    a.lugares[Lugar::Insumos] = Grilla(a.marcoInsumos, 2);
    a.lugares[Lugar::NuevaListaCompras] = Grilla(a.marcoNLC, 3);

    // Comes after the last grid is registered, since each field goes into the container of its
    // place.
    ConstruyeCampos(a.lugares);
    // A supplier's, a brand's or a family's name needs more than a third of the frame.
    PonEnFilaEntera(a.lugares.at(Lugar::GeneralDatos), {Campo("CuentaProveedor"), Campo("IdTipo"), Campo("IdFamilia")});
    // Reads txtFields and lblLabels by index, so the fields must be built by now.
    NombraCampos();
    ConstruyeCasillas(a.lugares, a.checksGeneral, 5);
    // Adds its rows below those the price grid has at this moment, so the mapped prices have to be
    // in place.
    ConstruyeExtrasPrecios(a);
    ConstruyeCoeficientes(a.lugares.at(Lugar::MasDatos), a.marcoUnidades, a.lugares.at(Lugar::CodigosBarra),
                          a.marcoBarras);
    // Puts the DV button on the last row of the bar code grid, which is the coefficients' row as
    // long as ConstruyeCoeficientes has just run.
    ConstruyeExtrasCoeficientes(a);

    ConstruyeBusquedaYBarraEstado(*raiz);
    ConstruyeEditoresGrilla();
    ConstruyePanelPrecios();
    ConstruyePestanaListas();
}

void FrmMA_Articulos::ConstruyePanelImagen(QHBoxLayout& cuerpo) {
    using platform::ui::TwipsToPixels;
    // Picture panel.
    auto* panel = new QWidget(this);
    // 2700 twips are 1.875 inches at 1440 to the inch, or 180 pixels at 96 dpi.
    panel->setFixedWidth(TwipsToPixels(2700));
    auto* vp = new QVBoxLayout(panel);
    vp->setContentsMargins(2, 2, 2, 2);
    lbltitulo = new QLabel("Actualizacion de articulos", panel);
    lbltitulo->setObjectName("lbltitulo");
    lbltitulo->setWordWrap(true);
    PanelImagen1 = CreaPanelImagen(*this, panel);
    vp->addWidget(lbltitulo);
    // The stretch leaves the title at its own height and gives the rest of the column to the
    // picture.
    vp->addWidget(PanelImagen1, 1);
    cuerpo.addWidget(panel);
}

// Builds the first page from top to bottom and leaves its frames in the struct. The frames for
// mapped fields stay empty here; ConstruyeFormulario lays a grid on them later.
void FrmMA_Articulos::ConstruyePestanaGeneral(ArmadoFormulario& a) {
    // Tab 0: general data.
    const PestanaGeneral g = ConstruyeCabeceraGeneral();
    auto* t0 = g.pagina;
    auto* cabecera = g.cabecera;
    CmdUnidadesDeMedida = new QPushButton("Unidades de &Medida", t0);
    CmdUnidadesDeMedida->setObjectName("CmdUnidadesDeMedida");
    CmdAumentoGlobal = new QPushButton("Aumento Global", t0);
    CmdAumentoGlobal->setObjectName("CmdAumentoGlobal");
    CmdArtSimilares = new QPushButton("Similares", t0);
    CmdArtSimilares->setObjectName("CmdArtSimilares");
    // The buttons keep the width of their captions; the user's name takes what is left.
    for (QPushButton* b : {CmdUnidadesDeMedida, CmdAumentoGlobal, CmdArtSimilares})
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // ChkLimpiar and LblUsuario are not created in this method, so they must exist by now.
    cabecera->addWidget(ChkLimpiar);
    cabecera->addWidget(LblUsuario, 1);
    cabecera->addWidget(CmdUnidadesDeMedida);
    cabecera->addWidget(CmdAumentoGlobal);
    cabecera->addWidget(CmdArtSimilares);
    g.columna->addLayout(cabecera);
    const Subpestanas sub = ConstruyeSubpestanasGenerales(g);
    QWidget* pGeneral = sub.general;

    auto* vg = sub.columnaGeneral;
    // The order of the addWidget calls sets the page: fields, then check boxes, then the inner
    // tabs.
    a.marcoGeneral = new QWidget(pGeneral);
    vg->addWidget(a.marcoGeneral);
    a.checksGeneral = new QWidget(pGeneral);
    vg->addWidget(a.checksGeneral);
    SSTab3 = new QTabWidget(pGeneral);
    SSTab3->setObjectName("SSTab3");
    vg->addWidget(SSTab3);
    a.pImputacion = Pagina(SSTab3, "&Imputación Contable");
    // This page stays a local because its combos are built right below, while the pages on either
    // side wait for mapped fields and so go into the struct.
    auto* pTalle = Pagina(SSTab3, "Usa Talle");
    a.pMedidas = Pagina(SSTab3, "Pide Medidas");
    {
        // The row's layout comes back by reference, so the button lands after the combos on the
        // same row.
        QHBoxLayout& h = ConstruyeCombosTalleColorSexo(pTalle);
        cmdTalles = new QPushButton("Talles / Colores", pTalle);
        cmdTalles->setObjectName("cmdTalles");
        h.addWidget(cmdTalles);
    }

    FrmPrecios = new QGroupBox(sub.precios);
    FrmPrecios->setObjectName("FrmPrecios");
    {
        // This layout belongs to the page and just holds the frame; the grid inside FrmPrecios is
        // a separate one, made by Grilla.
        auto* v = new QVBoxLayout(sub.precios);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(FrmPrecios);
    }
    a.marcoBarras = new QGroupBox("Códigos de Barra", sub.mas);
    a.marcoBarras->setObjectName("FrmCodigoBarra");
    a.marcoUnidades = new QWidget(sub.mas);
    {
        auto* v = new QVBoxLayout(sub.mas);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(a.marcoUnidades);
        // The bar codes come below the units although their frame was created first: a box layout
        // follows the order of adding.
        v->addWidget(a.marcoBarras);
        MSFlexGrid5 = new platform::ui::FlexGrid(sub.mas);
        MSFlexGrid5->setObjectName("MSFlexGrid5");
        // The grid has the one stretch in this column, so it takes the height the two frames
        // leave.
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
        // The lambda reads field 0 when it is called, not now: this tab is built before
        // ConstruyeCampos runs. It gives the field's text at that moment and must not be called
        // before the fields exist.
        Documentos = new componentes::PanelDocumentos(t2, [this] { return TextoControl(txtFields[0]); });
        // A second pointer to the panel's own list, not another widget.
        ListView1 = Documentos->ListView1;
    }
}

void FrmMA_Articulos::ConstruyePestanaListasDeArticulo(ArmadoFormulario& a, QWidget* t3) {
    // Created without a parent; adding it to the layout of frmNLCFrame below makes that frame its
    // parent and owner.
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
        // Hiding the frame hides what it holds too. The mapped fields of NuevaListaCompras are
        // still built inside it, so code can use them while the frame is hidden.
        frmNLCFrame->hide();
        v->addWidget(LvwCompras);
        v->addWidget(LvwVentas);
        v->addWidget(frmNLCFrame);
    }
}

// The standard window's names of some captions: the class prices' captions
// are its lblClase array.
void FrmMA_Articulos::NombraCampos() {
    // txtFields and lblLabels run in parallel: the caption of field i is lblLabels[i].
    for (size_t i = 0; i < txtFields.size(); ++i) {
        const std::string columna = DataFieldDe(txtFields[i]);
        if (!platform::text::IStartsWith(columna, "precio")) continue;
        // Position 6 is the character after the six letters of "precio": "Precio3" gives '3' - '1'
        // = 2, so its caption becomes lblClase(2). A column with this prefix must have a digit
        // from 1 on there, within the size of lblClase, because the index is not checked.
        const int clase = columna[6] - '1';
        lblLabels[i]->setObjectName(Indexado("lblClase", clase));
        lblClase[static_cast<size_t>(clase)] = lblLabels[i];
    }
    // The fixed indexes are positions in the field map, up to 69, so renumbering the map means
    // changing them here as well. The members are further pointers to the same labels, and the new
    // object names replace the earlier ones.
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
}

void FrmMA_Articulos::ConstruyeExtrasPrecios(ArmadoFormulario& a) {
    // Prices frame extras: the IVA notice, the currency, the conditional prices.
    {
        // On a missing place, operator[] would add a container with a null grilla, so the grids
        // must be registered before this runs.
        auto& p = a.lugares[Lugar::Precios];
        // The first free row: with rows 0 to 4 in use fila is 5, the controls go on row 5, the IVA
        // notice on 6 and the conditions on 7.
        const int fila = p.grilla->rowCount();
        lblPreciosIva = new QLabel(FrmPrecios);
        lblPreciosIva->setObjectName("lblPreciosIva");
        // A hidden widget takes no room in a Qt layout, so the notice's row stays closed until it
        // is shown.
        lblPreciosIva->hide();
        CmbMoneda = new QComboBox(FrmPrecios);
        CmbMoneda->setObjectName("CmbMoneda");
        CmbMoneda->setToolTip(Variante().ayudaMoneda);
        ChkRespetaPorcentaje = new QCheckBox("Precios segun porcentajes sobre costo", FrmPrecios);
        ChkRespetaPorcentaje->setObjectName("ChkRespetaPorcentaje");
        ChkIVA0 = new QCheckBox("IVA 0 Consumidor Final", FrmPrecios);
        ChkIVA0->setObjectName("ChkIVA0");
        CmdCotizar = new QPushButton("&Cotizar", FrmPrecios);
        CmdCotizar->setObjectName("CmdCotizar");
        // Four controls of three columns each, from columns 0, 3, 6 and 9, fill the twelve columns
        // that the two rows below span.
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
        // The second quantity and class follow without captions, in the same order as the first
        // pair.
        h->addWidget(TxtCondicionMayor1);
        h->addWidget(TxtCondicionClase1);
        // The array's own size sets how many labels are made; the object names count from 0, as in
        // LBLMONEDAPESOS(0). They start hidden, so the row shows just the conditions.
        for (size_t i = 0; i < LBLMONEDAPESOS.size(); ++i) {
            LBLMONEDAPESOS[i] = new QLabel(FrmPrecios);
            LBLMONEDAPESOS[i]->setObjectName(Indexado("LBLMONEDAPESOS", static_cast<int>(i)));
            LBLMONEDAPESOS[i]->hide();
            h->addWidget(LBLMONEDAPESOS[i]);
        }
        p.grilla->addLayout(h, fila + 2, 0, 1, 12);
    }
}

void FrmMA_Articulos::ConstruyeExtrasCoeficientes(ArmadoFormulario& a) {
    // Check digit of the main bar code beside the coefficients; clicking it
    // validates nothing.
    auto& b = a.lugares[Lugar::CodigosBarra];
    cmdDV = new QPushButton("DV", a.marcoBarras);
    cmdDV->setObjectName("cmdDV");
    // Qt gives this dynamic property no meaning of its own; it works where the program's code
    // reads it.
    cmdDV->setProperty("CausesValidation", false);
    // Rows count from 0, so rowCount() - 1 is the last one.
    b.grilla->addWidget(cmdDV, b.grilla->rowCount() - 1, 8);
    TxtDiasCaducidad = new QLineEdit(a.marcoGeneral);
    TxtDiasCaducidad->setObjectName("TxtDiasCaducidad");
    TxtDiasCaducidad->setPlaceholderText("Dias Vencim.");
    auto* leyenda = new QLabel("Dias Vencim.:", a.marcoGeneral);
    leyenda->setObjectName("lblDiasCaducidad");
    // This field is added by hand after the mapped ones, so it follows them in the general frame;
    // the null means it has no description label.
    a.lugares[Lugar::GeneralDatos].Agrega(leyenda, TxtDiasCaducidad, nullptr);
}

}  // namespace items::ventana
