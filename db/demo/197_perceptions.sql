-- Perceptions of Distribuidora Los Alamos, an agent of both: IVA at 3 % over
-- a taxed net above 1000, gross income at 2.5 % above 500; gross-income
-- perceptions registered at point of sale 0001. Card surcharges are booked to
-- their own income account.

INSERT INTO V_Ta_Percepcion (IdPercepcion, Descripcion, Percepcion, MinimoNoImponible, CIVA_Excluir3) VALUES ('   1', 'PERCEPCION IVA RG 2408', 3, 1000, '0')
INSERT INTO V_Ta_Percepcion (IdPercepcion, Descripcion, Percepcion, MinimoNoImponible, CIVA_Excluir3) VALUES ('   2', 'PERCEPCION INGRESOS BRUTOS', 2.5, 500, NULL)

INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'AGENTEDERETENCION', 'SI')
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'AGENTEDERETENCIONGAN', 'SI')
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'PuntoVentaRentas', '0001')

INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion) VALUES ('4.3.1.01', '43101', 'RECARGOS POR VENTAS CON TARJETA')
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'CtaRecargo', '4.3.1.01')
