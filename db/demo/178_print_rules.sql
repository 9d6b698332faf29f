-- Orders printed by section: besides the order itself, the kitchen gets the
-- lines of its rubros (almacen and fiambreria) on its own printer, and the
-- staff canteen's bar every line of the orders taken in its business unit.

INSERT INTO V_TA_UnidadNegocio (CODIGO, DESCRIPCION, RAZON_SOCIAL, CUIT, PDV, usaefc)
    VALUES ('   7', 'CANTINA DEL PERSONAL', NULL, NULL, NULL, 0)

INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, DESCRIPCION, PoliticaNegocio)
    VALUES ('DATOS', 'NPS_IMPRESION_COCINA', 'COCINA|', '3,6|', 'Pedidos: lineas de cocina en su impresora', 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, DESCRIPCION, PoliticaNegocio)
    VALUES ('DATOS', 'NPS_IMPRESION_BARRA', 'BARRA|', '|7', 'Pedidos de la cantina: todas sus lineas en la barra', 0)
