-- Field checks of the item window: whether the articles of a rubro are sold by
-- weight (read as a yes/no text: "SI", "S", "1", "-1", "TRUE", "VERDADERO"
-- mean yes), and the price policy a family gives its articles (empty when
-- none).
ALTER TABLE V_TA_RUBROS ADD
    pesable  varchar(10)  NULL
GO

ALTER TABLE V_TA_FAMILIAS ADD
    idpolitica  varchar(4)  NULL
GO
