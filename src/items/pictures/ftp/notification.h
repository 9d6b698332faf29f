// The transfer toast FrmNotificacionRecepcioon, shown semi-transparent and on
// top beside the taskbar while FTP transfers run, its placement and animation
// (UbicarNotificacion), and the FTP message form FrmMsg that keeps the last
// server refusal. Both forms are shared instances created on first use.
#pragma once

#include <QRect>
#include <QWidget>

#include <cstdint>
#include <optional>

class QLabel;
class QProgressBar;

namespace items::ftp {

class FrmNotificacionRecepcioon : public QWidget {
public:
    explicit FrmNotificacionRecepcioon(QWidget* parent = nullptr);

    QLabel* LblTitulo;
    QLabel* LblInfo;
    QLabel* LblProgreso;
    QProgressBar* pb;

    // The bar for a transfer of `total` bytes (from 0), and its value for
    // `hecho` bytes, never past the end. Sizes above the bar's range are scaled.
    void IniciaProgreso(int64_t total);
    void AvanzaProgreso(int64_t hecho);

private:
    int64_t total_ = 0;
};

class FrmMsg : public QWidget {
public:
    explicit FrmMsg(QWidget* parent = nullptr);

    QLabel* lbllinea1;
    QLabel* lblArchivo;
    QProgressBar* pbTotal;
};

// The shared forms, loaded (and themed) on first use. The toast is unloaded by
// a closing UbicarNotificacion; the message form stays loaded and hidden.
FrmNotificacionRecepcioon& Notificacion();
bool NotificacionCargada();
FrmMsg& MensajeFtp();
bool MensajeFtpCargado();

// Where the taskbar stands, as read from its rectangle in screen pixels.
enum class PosicionBarra { Abajo, Derecha, Izquierda, Arriba, Ninguna };

struct UbicacionBarra {
    PosicionBarra posicion = PosicionBarra::Abajo;
    int desplazamiento = 0;  // twips: the taskbar's thickness
    bool operator==(const UbicacionBarra&) const = default;
};

// A rectangle as left, top, right and bottom, the last two just past its edge.
struct Rectangulo {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The taskbar: the strip of the screen that is not available to windows (the
// first of bottom, top, left, right that there is); nullopt when there is none.
std::optional<Rectangulo> BarraDeTareas(const QRect& pantalla, const QRect& disponible);
// Its position and offset; no taskbar: bottom, offset 0.
//   bottom: left <= 0, top > 0            offset (bottom - top) x 15
//   right:  left > 0, top <= 0            offset (right - left) x 15
//   left:   left <= 0, top <= 0, right < 600   offset right x 15
//   top:    left <= 0, top <= 0, right > 600   offset (bottom - top) x 15
//   none:   any other rectangle, offset 0
UbicacionBarra ClasificaBarra(const std::optional<Rectangulo>& barra);

// Places and shows the form beside the taskbar of its screen (Cerrar 0), or
// shrinks it towards the taskbar and unloads (deletes) it (any other Cerrar).
// Opacidad 0 to 255; Paso, Ancho and Alto in twips. Without a taskbar the form
// keeps its size and goes to the bottom-right corner. The form must be a
// top-level window made with new.
void UbicarNotificacion(QWidget& Form, long Cerrar, uint8_t Opacidad, int Paso, int Ancho, int Alto);
// The same on a screen of that geometry and available geometry (pixels).
void UbicarNotificacionEn(QWidget& Form, long Cerrar, uint8_t Opacidad, int Paso, int Ancho, int Alto,
                          const QRect& pantalla, const QRect& disponible);

}  // namespace items::ftp
