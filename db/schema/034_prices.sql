-- Prices: the article's class prices, tax data, supplier discounts and
-- surcharges; the price rows' margin, locked classes, offers and quantity
-- thresholds; the view of the price rows with their article; price policies.

-- PRECIO1 to PRECIO8 the class prices; Exento the article is VAT-exempt;
-- Impuestos its internal taxes (an amount); Dto4 to Dto9 and Rec1 to Rec3 the
-- supplier's discounts and surcharges (percent), Dto4 to Dto6 only between
-- FhDtoDesde and FhDtoHasta.
ALTER TABLE Quendaril ADD
    PRECIO1     money     NULL,
    PRECIO2     money     NULL,
    PRECIO3     money     NULL,
    PRECIO4     money     NULL,
    PRECIO5     money     NULL,
    PRECIO6     money     NULL,
    PRECIO7     money     NULL,
    PRECIO8     money     NULL,
    Exento      bit       NULL DEFAULT (0),
    Impuestos   money     NULL DEFAULT (0),
    FhDtoDesde  datetime  NULL,
    FhDtoHasta  datetime  NULL,
    Dto4        float     NULL,
    Dto5        float     NULL,
    Dto6        float     NULL,
    Dto7        float     NULL,
    Dto8        float     NULL,
    Dto9        float     NULL,
    Rec1        float     NULL,
    Rec2        float     NULL,
    Rec3        float     NULL
GO

-- Utilidad the row's margin (percent); ModificaPrecios the digits of the
-- classes that may not be changed in the row; the offer class applies between
-- FhOfertaDesde and FhOfertaHasta; CantidadOf2 and CantidadOf3 are the
-- quantities from which PRECIO9 and PRECIO10 (or their discounts) apply.
ALTER TABLE Tormiral ADD
    Utilidad         money        NULL DEFAULT (0),
    ModificaPrecios  varchar(20)  NULL,
    FhOfertaDesde    datetime     NULL,
    FhOfertaHasta    datetime     NULL,
    CantidadOf2      money        NULL,
    CantidadOf3      money        NULL,
    DESDETRIGGER     bit          NULL DEFAULT (0),
    usuario          varchar(50)  NULL
GO

-- A price row of an article in a list with the article's own tax, discount
-- and surcharge data.
CREATE VIEW VT_MA_PRECIOS_ARTICULOS AS
SELECT P.IDLISTA, P.NOMBRE, P.IDARTICULO, P.TIPOLISTA, P.COSTO,
       P.PRECIO1, P.PRECIO2, P.PRECIO3, P.PRECIO4, P.PRECIO5,
       P.PRECIO6, P.PRECIO7, P.PRECIO8, P.PRECIO9, P.PRECIO10,
       P.IDMONEDA AS IdMoneda, P.CONIVA AS ConIva, P.Utilidad, P.ModificaPrecios,
       P.FhOfertaDesde, P.FhOfertaHasta, P.CantidadOf2, P.CantidadOf3,
       P.IDARTICULOPROVEEDOR, P.CUENTAPROVEEDOR,
       A.DESCRIPCION, A.Exento, A.Impuestos, A.FhDtoDesde, A.FhDtoHasta,
       A.Dto4, A.Dto5, A.Dto6, A.Dto7, A.Dto8, A.Dto9, A.Rec1, A.Rec2, A.Rec3
FROM Tormiral P INNER JOIN Quendaril A ON A.IDARTICULO = P.IDARTICULO
GO

-- Price policies: CLASE1 to CLASE8 the class margins (percent) a policy
-- stands for, FCOSTO and FCLASE1 to FCLASE8 its price formulas.
CREATE TABLE v_ta_politicaprecios (
    CODIGO       char(4)        NOT NULL,
    DESCRIPCION  varchar(50)    NULL,
    CLASE1       decimal(18,4)  NULL DEFAULT (0),
    CLASE2       decimal(18,4)  NULL DEFAULT (0),
    CLASE3       decimal(18,4)  NULL DEFAULT (0),
    CLASE4       decimal(18,4)  NULL DEFAULT (0),
    CLASE5       decimal(18,4)  NULL DEFAULT (0),
    CLASE6       decimal(18,4)  NULL DEFAULT (0),
    CLASE7       decimal(18,4)  NULL DEFAULT (0),
    CLASE8       decimal(18,4)  NULL DEFAULT (0),
    FCOSTO       varchar(255)   NULL DEFAULT (''),
    FCLASE1      varchar(255)   NULL DEFAULT (''),
    FCLASE2      varchar(255)   NULL DEFAULT (''),
    FCLASE3      varchar(255)   NULL DEFAULT (''),
    FCLASE4      varchar(255)   NULL DEFAULT (''),
    FCLASE5      varchar(255)   NULL DEFAULT (''),
    FCLASE6      varchar(255)   NULL DEFAULT (''),
    FCLASE7      varchar(255)   NULL DEFAULT (''),
    FCLASE8      varchar(255)   NULL DEFAULT (''),
    CONSTRAINT PK_v_ta_politicaprecios PRIMARY KEY CLUSTERED (CODIGO)
)
GO
