// The retail window's freight batch: a supplier's articles listed on the
// freight tab, an insurance percentage, "Aplicar porcentajes": each article
// is loaded and saved with that insurance, and changes only its insurance,
// cost and the prices its chain derives from them.
#include "items/window/walk/session.h"

#include <QPointer>
#include <QTreeWidget>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "items/window/retail/freight_tab.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/window_interior.h"

namespace itemstest::paseo {

void Sesion::FleteLote(const Accion& a) {
    if (c_.estacion != Estacion::Retail || proveedores_.empty()) {
        ++r_.omitidas;
        return;
    }
    using F = items::ventana::PestanaFlete;
    auto& s = static_cast<items::ventana::FrmMA_ArticulosSuper&>(W());
    auto elemento = [&](int i) {
        return EnVentana([&] { return QPointer<QWidget>(InteriorRetail::FleteSeguro(s).TxtAux1[static_cast<size_t>(i)]); });
    };
    const std::string proveedor = proveedores_[static_cast<size_t>(a.n) % proveedores_.size()];
    if (!EscribeEnCampo(elemento(F::Proveedor), proveedor)) {
        ++r_.omitidas;
        return;
    }
    Tecla(tecla::Return);
    QPointer<QWidget> buscar =
        EnVentana([&] { return QPointer<QWidget>(InteriorRetail::FleteSeguro(s).cmdBuscarArts); });
    if (!Clic(buscar)) return;
    const std::vector<std::string> listados = EnVentana([&] {
        std::vector<std::string> r;
        QTreeWidget* l = InteriorRetail::FleteSeguro(s).lvwDetalleCpra;
        for (int i = 0; l && i < l->topLevelItemCount(); ++i)
            if (const std::string c = Trim(l->topLevelItem(i)->text(0).toStdString()); !c.empty()) r.push_back(c);
        return r;
    });
    // The insurance as a clerk types it: decimals in the station's form.
    const std::string seguro = ImporteTecleado(1 + a.m % 9 + (a.m % 2 ? 0.5 : 0), a.m % 2 ? 1 : 0);
    if (!EscribeEnCampo(elemento(F::Seguro), seguro)) return;
    Tecla(tecla::Return);
    const std::string mostrado = EnVentana([&] { return InteriorRetail::FleteSeguro(s).TxtAux1[F::Seguro]->text().toStdString(); });
    for (const std::string& codigo : listados) {
        Efecto e = EdicionDeColumna("insurance " + mostrado + " by the freight batch", "PorcSeguro", "", mostrado);
        e.articulo = codigo;
        e.valores["QUENDARIL.PORCSEGURO"] = mostrado;
        deLaAccion_.push_back(e);
        grabadosPorAccion_.push_back(codigo);
    }
    QPointer<QWidget> aplicar = EnVentana([&] { return QPointer<QWidget>(InteriorRetail::FleteSeguro(s).CmdAplicar); });
    Clic(aplicar);
    // An article whose save the batch could not finish (a check refused it)
    // stays on screen with the insurance given: the next save stores it.
    const std::string enPantalla = Estado().codigo;
    std::string literal;
    for (char ch : enPantalla) literal += ch == '\'' ? std::string("''") : std::string(1, ch);
    const auto guardado = Consulta("SELECT PorcSeguro FROM Quendaril WHERE trim(IDARTICULO) = '" + literal + "'");
    const std::optional<double> dado = NumeroDeEstacion(mostrado, DecimalComa());
    const bool grabado = !guardado.empty() && dado && !guardado[0].empty() &&
                         std::abs(std::strtod(guardado[0].c_str(), nullptr) - *dado) < 0.00005;
    for (const Efecto& e : deLaAccion_)
        if (IEquals(e.articulo, enPantalla) && !grabado) Anota(e);
}

}  // namespace itemstest::paseo
