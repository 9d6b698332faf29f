// Keys and mouse clicks as a person gives them: pressed on the X server
// through its XTEST extension, over a connection of the test's own, so that
// the server hands them to the window that has its input focus and the
// program meets them as it meets a keyboard's (focus, grabs, popups and modal
// windows included). Usable from any thread.
//
//   testsupport::EntradaX x;
//   x.Tecla(XK_Tab);
//   x.Texto("7790001");
//   x.Clic(boton->mapToGlobal(boton->rect().center()));
//
// Sincroniza marks the end of what was sent: the window named there receives
// a client message after every event sent before it, which a
// MarcasDeEntrada filter (installed in the program) counts.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// Keysyms the tests press (X11/keysymdef.h).
namespace tecla {
constexpr uint32_t Tab = 0xff09, Return = 0xff0d, Escape = 0xff1b, BackSpace = 0xff08, Delete = 0xffff;
constexpr uint32_t Home = 0xff50, Left = 0xff51, Up = 0xff52, Right = 0xff53, Down = 0xff54, End = 0xff57;
constexpr uint32_t PageUp = 0xff55, PageDown = 0xff56;
constexpr uint32_t Shift = 0xffe1, Control = 0xffe3, Alt = 0xffe9;
constexpr uint32_t F(int n) { return 0xffbe + static_cast<uint32_t>(n - 1); }
}  // namespace tecla

// Modifiers held while a key is pressed.
enum Modificador : unsigned { SinModificador = 0, ConShift = 1, ConControl = 2, ConAlt = 4 };

// The atom of the client message that marks the end of what was sent.
inline constexpr const char* kAtomMarca = "_QUENDARIL_MARCA_DE_ENTRADA";

class EntradaX {
public:
    EntradaX() {
        c_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c_)) throw std::runtime_error("EntradaX: no X display");
        const xcb_setup_t* setup = xcb_get_setup(c_);
        raiz_ = xcb_setup_roots_iterator(setup).data->root;
        xcb_test_get_version_reply_t* v = xcb_test_get_version_reply(c_, xcb_test_get_version(c_, 2, 2), nullptr);
        if (!v) throw std::runtime_error("EntradaX: the X server has no XTEST");
        free(v);
        LeeTeclado(setup);
        xcb_intern_atom_reply_t* a = xcb_intern_atom_reply(
            c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::strlen(kAtomMarca)), kAtomMarca), nullptr);
        if (!a) throw std::runtime_error("EntradaX: no atom");
        marca_ = a->atom;
        free(a);
    }
    ~EntradaX() {
        if (repeticion_) {
            const uint32_t modo = *repeticion_;
            xcb_change_keyboard_control(c_, XCB_KB_AUTO_REPEAT_MODE, &modo);
            free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
        }
        xcb_disconnect(c_);
    }
    EntradaX(const EntradaX&) = delete;
    EntradaX& operator=(const EntradaX&) = delete;

    // A key pressed and released with the modifiers held.
    void Tecla(uint32_t keysym, unsigned mods = SinModificador) {
        Pulsa(keysym, mods);
        Suelta(keysym, mods);
    }
    // The two halves of a key, for a caller that lets the program handle the
    // press before the release comes, as a hand does.
    void Pulsa(uint32_t keysym, unsigned mods = SinModificador) {
        const auto [codigo, conShift] = Codigo(keysym);
        Modificadores(mods | (conShift ? ConShift : 0), true);
        Envia(XCB_KEY_PRESS, codigo);
        xcb_flush(c_);
    }
    void Suelta(uint32_t keysym, unsigned mods = SinModificador) {
        const auto [codigo, conShift] = Codigo(keysym);
        Envia(XCB_KEY_RELEASE, codigo);
        Modificadores(mods | (conShift ? ConShift : 0), false);
        xcb_flush(c_);
    }
    // The server's key auto-repeat off until this object goes (the mode it
    // had is put back then): a key held down while the program is busy
    // types once, not once more for every repeat period that passes.
    void SinRepeticion() {
        if (!repeticion_) {
            xcb_get_keyboard_control_reply_t* r =
                xcb_get_keyboard_control_reply(c_, xcb_get_keyboard_control(c_), nullptr);
            if (!r) throw std::runtime_error("EntradaX: no keyboard control");
            repeticion_ = r->global_auto_repeat ? XCB_AUTO_REPEAT_MODE_ON : XCB_AUTO_REPEAT_MODE_OFF;
            free(r);
        }
        const uint32_t modo = XCB_AUTO_REPEAT_MODE_OFF;
        xcb_generic_error_t* e =
            xcb_request_check(c_, xcb_change_keyboard_control_checked(c_, XCB_KB_AUTO_REPEAT_MODE, &modo));
        if (e) {
            free(e);
            throw std::runtime_error("EntradaX: the key auto-repeat could not be turned off");
        }
    }
    // Text typed key by key (characters of the keyboard's map only).
    void Texto(const QString& texto) {
        for (const QChar ch : texto) Tecla(KeysymDe(ch));
    }
    // Whether every character of the text has a key.
    bool PuedeEscribir(const QString& texto) const {
        for (const QChar ch : texto)
            if (!codigos_.count(KeysymDe(ch))) return false;
        return true;
    }
    // The pointer moved to a point of the screen.
    void Mueve(QPoint p) {
        xcb_test_fake_input(c_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, raiz_, static_cast<int16_t>(p.x()),
                            static_cast<int16_t>(p.y()), 0);
        xcb_flush(c_);
    }
    // A click of the left (1), middle (2) or right (3) button at a point of
    // the screen; two in a row for a double click.
    void Clic(QPoint p, int boton = 1, int veces = 1) {
        Mueve(p);
        for (int i = 0; i < veces; ++i) PulsaRaton(p, boton, i > 0);
        // The server has stamped the presses when this returns: the next
        // click is spaced from their time.
        free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
        ultimoClic_ = std::chrono::steady_clock::now();
        puntoUltimo_ = p;
    }
    // A click on a control that covers `zona` of the screen: at its centre,
    // or, where that is near the last click (a box that asks again, its
    // button where the last one had it), at a point of the control far
    // enough from that click to need no wait.
    void ClicEn(const QRect& zona, int boton = 1) {
        QPoint p = zona.center();
        if (CercaDelUltimo(p)) {
            const int d = distanciaDoble_ + 1;
            const QRect dentro = zona.adjusted(2, 2, -2, -2);
            for (const QPoint paso : {QPoint(d, 0), QPoint(-d, 0), QPoint(0, d), QPoint(0, -d)})
                if (dentro.contains(puntoUltimo_ + paso)) {
                    p = puntoUltimo_ + paso;
                    break;
                }
        }
        Clic(p, boton);
    }
    // A click that follows another within `distancia` pixels of it waits
    // more than `ms` after it (the program's double-click interval and
    // distance): a click of its own, not the second of a double click.
    // Farther clicks are not spaced, nor the two of a double click (Clic
    // with `veces` 2).
    void EspaciaClics(int ms, int distancia) {
        intervaloDoble_ = std::chrono::milliseconds(ms);
        distanciaDoble_ = distancia;
    }
    // A client message numbered `n` sent to `ventana` after everything sent
    // so far; the server has handled all of it when this returns.
    void Sincroniza(uint32_t ventana, uint32_t n) {
        xcb_client_message_event_t e;
        std::memset(&e, 0, sizeof e);
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = ventana;
        e.type = marca_;
        e.data.data32[0] = n;
        xcb_send_event(c_, 0, ventana, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
        free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    }
    // The window that has the server's input focus.
    uint32_t Foco() {
        xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr);
        const uint32_t w = r ? r->focus : 0;
        free(r);
        return w;
    }
    // Keysym of a character: Latin-1 is its own, the rest 0x01000000 + code.
    static uint32_t KeysymDe(QChar ch) {
        const uint32_t u = ch.unicode();
        if (u == '\n' || u == '\r') return tecla::Return;
        if (u == '\t') return tecla::Tab;
        return u < 0x100 ? u : 0x01000000u + u;
    }

private:
    // Whether a click at `p` is near enough to the last one to be taken for
    // the second of a double click (EspaciaClics' distance).
    bool CercaDelUltimo(QPoint p) const {
        return ultimoClic_ && (p - puntoUltimo_).manhattanLength() <= distanciaDoble_;
    }
    // A button pressed and released at `p`; the press waits out the
    // double-click interval after the last click near it, unless it is the
    // second of a double.
    void PulsaRaton(QPoint p, int boton, bool segundoDeDoble) {
        if (!segundoDeDoble && intervaloDoble_.count() > 0 && CercaDelUltimo(p)) {
            const auto desde = *ultimoClic_ + intervaloDoble_ + std::chrono::milliseconds(30);
            std::this_thread::sleep_until(desde);
        }
        xcb_test_fake_input(c_, XCB_BUTTON_PRESS, static_cast<uint8_t>(boton), XCB_CURRENT_TIME, raiz_, 0, 0, 0);
        xcb_test_fake_input(c_, XCB_BUTTON_RELEASE, static_cast<uint8_t>(boton), XCB_CURRENT_TIME, raiz_, 0, 0, 0);
        xcb_flush(c_);
    }
    void Envia(uint8_t tipo, uint8_t codigo) {
        xcb_test_fake_input(c_, tipo, codigo, XCB_CURRENT_TIME, raiz_, 0, 0, 0);
    }
    void Modificadores(unsigned mods, bool pulsa) {
        const std::pair<unsigned, uint32_t> teclas[] = {
            {ConControl, tecla::Control}, {ConAlt, tecla::Alt}, {ConShift, tecla::Shift}};
        for (const auto& [m, k] : teclas)
            if (mods & m) Envia(pulsa ? XCB_KEY_PRESS : XCB_KEY_RELEASE, Codigo(k).first);
    }
    std::pair<uint8_t, bool> Codigo(uint32_t keysym) const {
        const auto it = codigos_.find(keysym);
        if (it == codigos_.end()) throw std::runtime_error("EntradaX: no key for keysym " + std::to_string(keysym));
        return it->second;
    }
    // keysym -> (keycode, whether Shift gives it), from the server's map:
    // the first keycode that has the keysym unshifted, else shifted.
    void LeeTeclado(const xcb_setup_t* setup) {
        const uint8_t primero = setup->min_keycode, ultimo = setup->max_keycode;
        xcb_get_keyboard_mapping_reply_t* r = xcb_get_keyboard_mapping_reply(
            c_, xcb_get_keyboard_mapping(c_, primero, static_cast<uint8_t>(ultimo - primero + 1)), nullptr);
        if (!r) throw std::runtime_error("EntradaX: no keyboard map");
        const xcb_keysym_t* s = xcb_get_keyboard_mapping_keysyms(r);
        const int porTecla = r->keysyms_per_keycode;
        for (int nivel = 0; nivel < 2 && nivel < porTecla; ++nivel)
            for (int k = primero; k <= ultimo; ++k) {
                const xcb_keysym_t ks = s[(k - primero) * porTecla + nivel];
                if (ks && !codigos_.count(ks)) codigos_[ks] = {static_cast<uint8_t>(k), nivel == 1};
            }
        free(r);
    }

    xcb_connection_t* c_ = nullptr;
    xcb_window_t raiz_ = 0;
    xcb_atom_t marca_ = 0;
    std::map<uint32_t, std::pair<uint8_t, bool>> codigos_;
    std::optional<uint32_t> repeticion_;  // the auto-repeat mode found, while it is off
    std::chrono::milliseconds intervaloDoble_{0};
    int distanciaDoble_ = 0;
    QPoint puntoUltimo_;
    std::optional<std::chrono::steady_clock::time_point> ultimoClic_;
};

// Installed in the program (QCoreApplication::installNativeEventFilter):
// counts the marks Sincroniza sent and keeps them from the program.
class MarcasDeEntrada : public QAbstractNativeEventFilter {
public:
    MarcasDeEntrada() {
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        if (!xcb_connection_has_error(c))
            if (xcb_intern_atom_reply_t* a = xcb_intern_atom_reply(
                    c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(kAtomMarca)), kAtomMarca), nullptr)) {
                atomo_ = a->atom;
                free(a);
            }
        xcb_disconnect(c);
    }
    bool nativeEventFilter(const QByteArray& tipo, void* mensaje, qintptr*) override {
        if (tipo != "xcb_generic_event_t") return false;
        auto* e = static_cast<xcb_generic_event_t*>(mensaje);
        if ((e->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
        auto* m = reinterpret_cast<xcb_client_message_event_t*>(e);
        if (m->type != atomo_) return false;
        {
            std::lock_guard<std::mutex> l(m_);
            ultima.store(m->data.data32[0]);
        }
        llegada_.notify_all();
        return true;
    }
    // Whether mark `n` came before `hasta`; the caller sleeps meanwhile.
    bool EsperaMarca(uint32_t n, std::chrono::steady_clock::time_point hasta) {
        std::unique_lock<std::mutex> l(m_);
        return llegada_.wait_until(l, hasta, [&] { return ultima.load() >= n; });
    }
    std::atomic<uint32_t> ultima{0};

private:
    uint32_t atomo_ = 0;
    std::mutex m_;
    std::condition_variable llegada_;
};

}  // namespace testsupport
