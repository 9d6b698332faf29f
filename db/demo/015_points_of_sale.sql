-- Demo points of sale: the Fisherton branch was closed, so its row is kept for
-- history but neither served (INTERNET = 1) nor replicated to (BAJA = 1).

INSERT INTO V_TA_TPV (CODIGO, Descripcion, Server, Dbname, INTERNET, BAJA,
                      OL_ExceptoArticulos, OL_ExceptoPrecios, OL_ExceptoCuentas, OL_ExceptoTablas,
                      CONECTADO, ULTIMA_DETECCION,
                      PEND_CLIENTES, PEND_PROVEEDORES, PEND_TABLAS, PEND_ARTICULOS, PEND_PRECIOS)
    VALUES ('   1', 'SUCURSAL FISHERTON (CERRADA)', 'SUCFISHERTON', 'ALAMOS_FISHERTON', 1, 1,
            0, 0, 0, 1,
            0, '2026-06-30T19:45:00',
            0, 0, 0, 0, 0)
