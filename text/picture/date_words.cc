/*
 * Holds the month and weekday words in lower case, because the date reader lowers a word before
 * comparing it, and leaves the unused slots as empty views, which the reader skips.
 */
#include "text/picture/date_words.h"

namespace picture_detail {

// The reader takes the month from the row's position and stops at the first row that matches, so
// rows must keep calendar order.
const MonthWords kMonthWords[12] = {
    {{"jan", "january"}, {"janeiro", "enero", "ene", "januar", "januari", "januarie"}},
    {{"feb", "february"}, {"fevereiro", "febrero", "februar", "februari", "februarie"}},
    {{"mar", "march"}, {"marzo", "mars", "marts", "maart"}},
    {{"apr", "april"}, {"abril", "abr"}},
    {{"may"}, {"mayo", "maio", "maj", "kann", "mei"}},
    {{"jun", "june"}, {"junio", "junho", "junie", "juni"}},
    {{"jul", "july"}, {"julio", "julho", "juli", "julie"}},
    {{"aug", "august"}, {"agosto", "ago", "augustus"}},
    {{"sep", "sept", "september"}, {"setembro", "septiembre"}},
    {{"oct", "october"}, {"okt", "octubre", "outubro", "oktober"}},
    {{"nov", "november"}, {"novembro", "noviembre"}},
    {{"dec", "december"}, {"dezembro", "diciembre", "dic", "desember", "dezember"}},
};

// Rows begin with Monday while the numbers begin with Sunday, so use the stored number, not the
// row index.
const WeekdayWords kWeekdayWords[7] = {
    {1, {"mon", "monday"}},          {2, {"tue", "tuesday"}}, {3, {"wed", "wednesday"}},
    {4, {"thu", "thur", "thursday"}}, {5, {"fri", "friday"}}, {6, {"sat", "saturday"}},
    {0, {"sun", "sunday"}},
};

}  // namespace picture_detail
