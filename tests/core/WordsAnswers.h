/*
 * Holds amounts paired with the words expected for them, in one constant array for each language.
 * A row carries everything a check needs: the amount as text, the expected words and, for Russian,
 * a currency and a number of decimals. The arrays are inline, so the source files that include
 * this header share a single definition of each. Their sizes come from their rows, so a row can be
 * added without changing a count. The amounts are picked for the words they reach, not for their
 * size, so before a row is removed, look for another that reaches the same words.
 */
#pragma once
// Known words of amounts for every number-word routine. Each language's
// answers together reach every word of its routine's tables: each unit,
// teen, tens and hundreds word, each scale word in each of its forms, and
// each form of the currency and of its fraction. The words tests check every
// answer, and the words benchmark checks what its timed pass gave for them.
// The amount is the text the routine is handed (with a fraction only where
// the routine words one).

namespace wordsanswers {

// An aggregate filled by position: the rows name no fields, so changing the order of the members
// would change the meaning of the rows. The last two members have defaults, which lets a row such
// as {"99", u" Ninety Nine "} stop after two values. A new member therefore belongs at the end and
// needs a default of its own, and a constructor declared here would end the plain brace form. A
// row that sets decimals must also give name, as in {"5.2", ..., u"тенге", 3}. The pointers refer
// to string literals, which live as long as the program, so nothing has to be freed.
struct WordsAnswer {
    // Plain digits with at most one dot, without sign or group separators. Text keeps what a
    // number would lose: the two zeros of "5.00", and the last digits of "913814715616517418",
    // whose 18 digits are more than a double can hold exactly. The fraction may be shorter than
    // the account's decimals: "5.2" with three decimals is worded as 200 thousandths. The English
    // and Spanish rows are whole numbers, while the Arabic rows carry two decimals throughout,
    // even "0.00". An amount is not a unique key: "5.21" and "1.01" each stand twice among the
    // Russian rows, with different currencies.
    const char *amount;         // the text the routine is handed
    // Blanks belong to the answer: the English ones begin and end with one, the Spanish ones end
    // in several, and "1234.50" in rupees has two before "and" and two before "Paisas". An editor
    // that tidies blanks would alter the expected text. Long answers are adjacent literals that
    // the compiler joins, so each piece but the last ends in the blank that separates it from the
    // next word. The type is UTF-16, which holds the Cyrillic and Arabic letters without relying
    // on the narrow character set. Word forms follow the number: in Russian 21 takes "рубль", 1234
    // "рубля", and 112 "рублей" although it ends in 2.
    const char16_t *words;      // the words it must give
    // The currency also selects the word for the fraction. Rows without a name expect roubles and
    // kopecks; "доллар" and "евро" go with "цент", "гривна" with "копейка", and "тенге" with a
    // plain "сотая" or "тысячная". Some names change with the number and others do not: 1.01, 3.21
    // and 5.05 give "доллар", "доллара" and "долларов", while "евро" and "тенге" stay as they are.
    // A row therefore gives the name in its basic form, and the form that suits the amount appears
    // only in words. The default is a literal and not a null pointer, so a row that omits the name
    // still has text to read.
    const char16_t *name = u""; // Russian: the currency text (empty: "руб")
    // Sets how many digits the fraction has in the answer, and with them its unit when the
    // currency has no coin word here. "5.22" in tenge with two decimals gives "22 сотых", while
    // "5.2" with three is filled up on the right to "200 тысячных". Leading zeros stay, as in "001
    // тысячная" for "5.001", and a whole amount such as "21" still ends in "00 копеек". The digits
    // also decide the ending: 21 gives "сотая" but 22 "сотых". Only the two tenge rows that give 3
    // differ from the default.
    int decimals = 2;           // Russian: the account's decimals
};

// GetFigures.
inline const WordsAnswer englishAnswers[] = {
    {"1234", u" One Thousand Two Hundred Thirty Four "},
    {"1001", u" One Thousand One "},
    {"100000", u" One Hundred Thousand "},
    {"1000001", u" One Million One "},
    {"20000000", u" Twenty Million "},
    {"105", u" One Hundred Five "},
    {"99", u" Ninety Nine "},
    {"19", u" Nineteen "},
    {"0", u" Zero "},
    {"10", u" Ten "},
    {"515414313212111",
     u" Five Hundred Fifteen Trillion Four Hundred Fourteen Billion Three Hundred "
     u"Thirteen Million Two Hundred Twelve Thousand One Hundred Eleven "},
    {"919818717616",
     u" Nine Hundred Nineteen Billion Eight Hundred Eighteen Million Seven Hundred "
     u"Seventeen Thousand Six Hundred Sixteen "},
    {"290380470560",
     u" Two Hundred Ninety Billion Three Hundred Eighty Million Four Hundred Seventy "
     u"Thousand Five Hundred Sixty "},
    {"50040030020", u" Fifty Billion Forty Million Thirty Thousand Twenty "},
};

// RupeesInWords.
inline const WordsAnswer indianAnswers[] = {
    {"1234.50", u"Rupees One Thousand Two Hundred Thirty Four  and Fifty  Paisas Only"},
    {"1.01", u"One Rupee and One Paisa Only"},
    {"2.05", u"Rupees Two  and Five Paisas Only"},
    {"101", u"Rupees One Hundred And One  Only"},
    {"11001", u"Rupees Eleven Thousand And One  Only"},
    {"105000", u"Rupees One Lakh And Five Thousand  Only"},
    {"123456789", u"Rupees Twelve Crore Thirty Four Lakh Fifty Six Thousand Seven Hundred Eighty Nine  Only"},
    {"5.00", u"Rupees Five  Only"},
    {"0.50", u"Rupees Zero  and Fifty  Paisas Only"},
    {"10.10", u"Rupees Ten  and Ten Paisas Only"},
    {"987654321.19",
     u"Rupees Ninety Eight Crore Seventy Six Lakh Fifty Four Thousand Three Hundred "
     u"Twenty One  and Nineteen Paisas Only"},
    {"1113.12", u"Rupees One Thousand One Hundred Thirteen  and Twelve Paisas Only"},
    {"1415.13", u"Rupees One Thousand Four Hundred Fifteen  and Thirteen Paisas Only"},
    {"1617.14", u"Rupees One Thousand Six Hundred Seventeen  and Fourteen Paisas Only"},
    {"1819.15", u"Rupees One Thousand Eight Hundred Nineteen  and Fifteen Paisas Only"},
    {"30.16", u"Rupees Thirty  and Sixteen Paisas Only"},
    {"40.17", u"Rupees Forty  and Seventeen Paisas Only"},
    {"60.18", u"Rupees Sixty  and Eighteen Paisas Only"},
    {"70.99", u"Rupees Seventy  and Ninety Nine Paisas Only"},
    {"80.23", u"Rupees Eighty  and Twenty Three Paisas Only"},
    {"90.34", u"Rupees Ninety  and Thirty Four Paisas Only"},
    {"2.45", u"Rupees Two  and Forty Five Paisas Only"},
    {"3.56", u"Rupees Three  and Fifty Six Paisas Only"},
    {"4.67", u"Rupees Four  and Sixty Seven Paisas Only"},
    {"5.78", u"Rupees Five  and Seventy Eight Paisas Only"},
    {"6.89", u"Rupees Six  and Eighty Nine Paisas Only"},
    {"14.11", u"Rupees Fourteen  and Eleven Paisas Only"},
    {"16.02", u"Rupees Sixteen  and Two Paisas Only"},
    {"18.00", u"Rupees Eighteen  Only"},
};

// FrenchAmountWords.
inline const WordsAnswer frenchAnswers[] = {
    {"21", u"Vingt Un  "},
    {"71", u"Soixante-dix Un  "},
    {"80", u"Quatre-vingts  "},
    {"99", u"Quatre-vingt-dix Neuf  "},
    {"200", u"Deux Cent  "},
    {"1001", u"Un Mille Un  "},
    {"1250300", u"Un Million Deux Cent Cinquante Mille Trois Cent  "},
    {"12000000", u"Douze Million "},
    {"919818717616",
     u"Neuf Cent Dix-neuf Milliard Huit Cent Dix-huit Million Sept Cent Dix-sept Mille "
     u"Six Cent Seize  "},
    {"515414313212",
     u"Cinq Cent Quinze Milliard Quatre Cent Quatorze Million Trois Cent Treize Mille "
     u"Deux Cent Douze  "},
    {"111010", u"Un Cent Onze Mille Dix  "},
    {"290380470560",
     u"Deux Cent Quatre-vingt-dix Milliard Trois Cent Quatre-vingts Million Quatre "
     u"Cent Soixante-dix Mille Cinq Cent Soixante  "},
    {"50040030020.99", u"Cinquante Milliard Quarante Million Trente Mille Vingt  And Quatre-vingt-dix Neuf Cents "},
    {"12.05", u"Douze  And Cinq Cents "},
    {"0.01", u"Un Cents "},
};

// GermanAmountWords.
inline const WordsAnswer germanAnswers[] = {
    {"5", u"Fünf  "},
    {"17", u"Siebzehn  "},
    {"21", u"Zwanzig Eins  "},
    {"100", u"Eins Hundert  "},
    {"1000", u"Eins Tausend "},
    {"30000", u"Dreißig Tausend "},
    {"12000000", u"Zwölf Million "},
    {"919818717616",
     u"Neun Hundert Neunzehn Milliarde Acht Hundert Achtzehn Million Sieben Hundert "
     u"Siebzehn Tausend Sechs Hundert Sechzehn  "},
    {"515414313212",
     u"Fünf Hundert Fünfzehn Milliarde Vier Hundert Vierzehn Million Drei Hundert "
     u"Dreizehn Tausend Zwei Hundert Zwölf  "},
    {"111010", u"Eins Hundert Elf Tausend Zehn  "},
    {"290380470560",
     u"Zwei Hundert Neunzig Milliarde Drei Hundert Achtzig Million Vier Hundert "
     u"Siebzig Tausend Fünf Hundert Sechzig  "},
    {"50040030020.99", u"Fünfzig Milliarde Vierzig Million Dreißig Tausend Zwanzig  And Neunzig Neun Cents "},
    {"12.05", u"Zwölf  And Fünf Cents "},
    {"0.01", u"Eins Cents "},
};

// SpanishAmountWords, no currency name.
inline const WordsAnswer spanishAnswers[] = {
    {"45", u"Cuarenta y Cinco   "},
    {"101", u"Ciento Un   "},
    {"1001", u"Mil  Un   "},
    {"2500", u"Dos Mil Quinientos    "},
    {"250000", u"Doscientos Cincuenta Mil     "},
    {"1500000", u"Un Millón Quinientos  Mil     "},
    {"21000000", u"Veintiun Millones       "},
    {"123456789", u"Ciento Veintitres Millones Cuatrocientos Cincuenta y Seis Mil Setecientos Ochenta y Nueve   "},
    {"0", u"Cero   "},
    {"16", u"Dieciseis   "},
    {"70", u"Setenta   "},
    {"100", u"Cien   "},
    {"100000", u"Cien Mil     "},
    {"100000000", u"Cien Millones       "},
    {"213614715", u"Doscientos Trece Millones Seiscientos Catorce Mil Setecientos Quince   "},
    {"512811910", u"Quinientos Doce Millones Ochocientos Once Mil Novecientos Diez   "},
    {"416317218", u"Cuatrocientos Dieciseis Millones Trescientos Diecisiete Mil Doscientos Dieciocho   "},
    {"119", u"Ciento Diecinueve   "},
    {"522623724", u"Quinientos Veintidos Millones Seiscientos Veintitres Mil Setecientos Veinticuatro   "},
    {"825926", u"Ochocientos Veinticinco Mil Novecientos Veintiseis   "},
    {"727828929", u"Setecientos Veintisiete Millones Ochocientos Veintiocho Mil Novecientos Veintinueve   "},
    {"931742653",
     u"Novecientos Treinta y Un Millones Setecientos Cuarenta y Dos Mil Seiscientos "
     u"Cincuenta y Tres   "},
    {"764875986",
     u"Setecientos Sesenta y Cuatro Millones Ochocientos Setenta y Cinco Mil "
     u"Novecientos Ochenta y Seis   "},
    {"90", u"Noventa   "},
    {"30", u"Treinta   "},
    {"20", u"Veinte   "},
    {"87", u"Ochenta y Siete   "},
    {"308", u"Trescientos Ocho   "},
};

// PortugueseAmountWords, no currency names.
inline const WordsAnswer portugueseAnswers[] = {
    {"21", u"Vinte e Um "},
    {"101", u"Cento e Um "},
    {"600", u"Seiscentos "},
    {"1234", u" Mil, Duzentos e Trinta e Quatro "},
    {"1250", u" Mil, Duzentos e Cinquenta "},
    {"2000", u"Dois Mil "},
    {"1000001", u"Um Milhão e Um "},
    {"2500000", u"Dois Milhões, Quinhentos Mil "},
    {"913814715616517418",
     u"Novecentos e Treze Quatriliões, Oitocentos e Catorze Triliões, Setecentos e "
     u"Quinze Biliões, Seiscentos e Dezasseis Milhões, Quinhentos e Dezassete Mil, "
     u"Quatrocentos e Dezoito "},
    {"1001001001001001", u"Um Quatrilião, Um Trilião, Um Bilião, Um Milhão,  Mil e Um "},
    {"319210111012", u"Trezentos e Dezanove Biliões, Duzentos e Dez Milhões, Cento e Onze Mil e Doze "},
    {"290380470560",
     u"Duzentos e Noventa Biliões, Trezentos e Oitenta Milhões, Quatrocentos e Setenta "
     u"Mil, Quinhentos e Sessenta "},
    {"50040030020", u"Cinquenta Biliões, Quarenta Milhões, Trinta Mil e Vinte "},
    {"100", u"Cem "},
    {"0.01", u"Um Cêntimo"},
    {"0.50", u"Cinquenta Cêntimos"},
    {"12.29", u"Doze  e Vinte e Nove Cêntimos"},
    {"3.06", u"Três  e Seis Cêntimos"},
    {"35", u"Trinta e Cinco "},
    {"807", u"Oitocentos e Sete "},
    {"78", u"Setenta e Oito "},
};

// RussianAmountWords.
inline const WordsAnswer russianAnswers[] = {
    {"1234.56", u"Одна тысяча двести тридцать четыре рубля 56 копеек"},
    {"21000", u"Двадцать одна тысяча рублей 00 копеек"},
    {"2000", u"Две тысячи рублей 00 копеек"},
    {"5000", u"Пять тысяч рублей 00 копеек"},
    {"112", u"Сто двенадцать рублей 00 копеек"},
    {"14", u"Четырнадцать рублей 00 копеек"},
    {"21", u"Двадцать один рубль 00 копеек"},
    {"10000000", u"Десять миллионов рублей 00 копеек"},
    {"1000000000", u"Один миллиард рублей 00 копеек"},
    {"2000000000", u"Два миллиарда рублей 00 копеек"},
    {"5000000000", u"Пять миллиардов рублей 00 копеек"},
    {"1000000", u"Один миллион рублей 00 копеек"},
    {"3000000", u"Три миллиона рублей 00 копеек"},
    {"912813714", u"Девятьсот двенадцать миллионов восемьсот тринадцать тысяч семьсот четырнадцать рублей 00 копеек"},
    {"615516417", u"Шестьсот пятнадцать миллионов пятьсот шестнадцать тысяч четыреста семнадцать рублей 00 копеек"},
    {"318219110", u"Триста восемнадцать миллионов двести девятнадцать тысяч сто десять рублей 00 копеек"},
    {"11", u"Одиннадцать рублей 00 копеек"},
    {"290380470560",
     u"Двести девяносто миллиардов триста восемьдесят миллионов четыреста семьдесят "
     u"тысяч пятьсот шестьдесят рублей 00 копеек"},
    {"50040030020", u"Пятьдесят миллиардов сорок миллионов тридцать тысяч двадцать рублей 00 копеек"},
    {"987654321",
     u"Девятьсот восемьдесят семь миллионов шестьсот пятьдесят четыре тысячи триста "
     u"двадцать один рубль 00 копеек"},
    {"2.05", u"Два рубля 05 копеек"},
    {"8.02", u"Восемь рублей 02 копейки"},
    {"0.01", u"Рублей 01 копейка"},
    {"3.21", u"Три доллара 21 цент", u"доллар"},
    {"1.01", u"Один доллар 01 цент", u"доллар"},
    {"5.05", u"Пять долларов 05 центов", u"доллар"},
    {"3.02", u"Три евро 02 цента", u"евро"},
    {"5.21", u"Пять гривен 21 копейка", u"гривна"},
    {"2.03", u"Два гривны 03 копейки", u"гривна"},
    {"5.21", u"Пять тенге 21 сотая", u"тенге"},
    {"5.22", u"Пять тенге 22 сотых", u"тенге"},
    {"5.2", u"Пять тенге 200 тысячных", u"тенге", 3},
    {"5.001", u"Пять тенге 001 тысячная", u"тенге", 3},
    {"1.01", u"Один гривна 01 копейка", u"гривна"},
    {"6.09", u"Шесть рублей 09 копеек"},
    {"29", u"Двадцать девять рублей 00 копеек"},
};

// ArabicAmountWords, fraction base 100 and no names.
inline const WordsAnswer arabicAnswers[] = {
    {"1.00", u"واحد درهم فقط لا غير"},
    {"2.25", u"اثنان درهم وخمسة وعشرون فلس فقط لا غير "},
    {"1234.50", u"الف ومئتان واربعة وثلاثون درهم وخمسون فلس فقط لا غير "},
    {"105.00", u"مائة وخمسة درهم فقط لا غير"},
    {"999.00", u"تسعمائة وتسعة وتسعون درهم فقط لا غير"},
    {"3000.00", u"ثلاثة آلاف درهم فقط لا غير"},
    {"11000000.00", u"احدى عشر مليون درهم فقط لا غير"},
    {"0.00", u" صفر"},
    {"0.50", u"خمسون فلس فقط لا غير"},
    {"10.00", u"عشرة درهم فقط لا غير"},
    {"12.00", u"اثنى عشر درهم فقط لا غير"},
    {"2000.00", u"الفان درهم فقط لا غير"},
    {"2000000.00", u"مليونان درهم فقط لا غير"},
    {"5000000.00", u"خمسة ملايين درهم فقط لا غير"},
    {"1000000000.00", u"مليار درهم فقط لا غير"},
    {"2000000000.00", u"ملياران درهم فقط لا غير"},
    {"3000000000.00", u"ثلاثة مليار درهم فقط لا غير"},
    {"345678.00", u"ثلاثمائة وخمسة واربعون الف وستمائة وثمانية وسبعون درهم فقط لا غير"},
    {"612817.00", u"ستمائة واثنى عشر الف وثمانمائة وسبعة عشر درهم فقط لا غير"},
    {"469.86", u"اربعمائة وتسعة وستون درهم وستة وثمانون فلس فقط لا غير "},
    {"576.00", u"خمسمائة وستة وسبعون درهم فقط لا غير"},
    {"786.00", u"سبعمائة وستة وثمانون درهم فقط لا غير"},
};

} // namespace wordsanswers
