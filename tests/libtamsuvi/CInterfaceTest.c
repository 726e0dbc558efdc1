/* The C interface as a C program uses it: compiled as C, linked to the shared library. */
#include "tamsuvi.h"

#include <stdio.h>
#include <string.h>

/* Counts failed expectations across all the tests; main turns it into the exit status. */
static int failures = 0;

/* A failure is printed and counted, and the test goes on, so one run shows them all. The do and
   while make the macro a single statement, also under an if. The condition is evaluated once, so
   it can hold the call under test. */
#define EXPECT(condition, what)                                                                    \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            fprintf(stderr, "%s:%d: %s: %s failed\n", __FILE__, __LINE__, what, #condition);       \
            ++failures;                                                                            \
        }                                                                                          \
    } while (0)

struct rule_case {
    const char* code;
    size_t length;
    int rule;
    const char* name;
};

/* Gives the text and its length without the closing NUL, filling two arguments or two fields at
   once. The text has to be a literal, as sizeof of a pointer would give the pointer's size. A NUL
   byte inside the text is counted. */
#define CODE(text) text, sizeof text - 1

/* Where several rules are broken the earlier one is reported: 37613030299 has month 13 and also a
   wrong last digit, as its weighted sum 102 leaves 3 when divided by 11. For February the year
   decides: 30402300299 falls in 1904, a leap year, so the limit is 29; 30002290299 and 20002290299
   fall in 1900 and 1800, which are not, so it is 28. */
static const struct rule_case rule_cases[] = {
    {CODE(""), TAMSUVI_RULE_TOO_SHORT, "too-short"},
    {CODE("3760503029"), TAMSUVI_RULE_TOO_SHORT, "too-short"},
    {CODE("07605030299"), TAMSUVI_RULE_FIRST_DIGIT, "first-digit"},
    {CODE("77605030299"), TAMSUVI_RULE_FIRST_DIGIT, "first-digit"},
    {CODE("37625030299"), TAMSUVI_RULE_FOURTH_DIGIT, "fourth-digit"},
    {CODE("37613030299"), TAMSUVI_RULE_MONTH, "month"},
    {CODE("37605400299"), TAMSUVI_RULE_SIXTH_DIGIT, "sixth-digit"},
    {CODE("37605320299"), TAMSUVI_RULE_DAY, "day"},
    {CODE("37604310299"), TAMSUVI_RULE_DAY_30, "day-30"},
    {CODE("30402300299"), TAMSUVI_RULE_DAY_29, "day-29"},
    {CODE("30002290299"), TAMSUVI_RULE_DAY_28, "day-28"},
    {CODE("20002290299"), TAMSUVI_RULE_DAY_28, "day-28"},
    {CODE("37605030298"), TAMSUVI_RULE_CHECK_DIGIT, "check-digit"},
    {CODE("376050302991"), TAMSUVI_RULE_TOO_LONG, "too-long"},
    {CODE("3760503a299"), TAMSUVI_RULE_CONVERSION, "conversion"},
    {CODE("37605030299"), TAMSUVI_RULE_NONE, ""},
};

static void test_rules(void) {
    size_t i;
    for (i = 0; i < sizeof rule_cases / sizeof rule_cases[0]; ++i) {
        const struct rule_case* c = &rule_cases[i];
        tamsuvi_result result;
        EXPECT(tamsuvi_check(c->code, c->length, &result) == TAMSUVI_OK, c->code);
        EXPECT(result.rule == c->rule, c->code);
        EXPECT(strcmp(result.rule_name, c->name) == 0, c->code);
        EXPECT(strcmp(tamsuvi_rule_name(c->rule), c->name) == 0, c->code);
        EXPECT(result.valid == (c->rule == TAMSUVI_RULE_NONE), c->code);
        EXPECT(tamsuvi_is_valid(c->code, c->length) == result.valid, c->code);
        if (!result.valid) {
            EXPECT(result.birth_date[0] == '\0' && result.birth_year == 0, c->code);
            EXPECT(result.sex == TAMSUVI_SEX_NONE && result.sex_text[0] == '\0', c->code);
        }
    }
    /* A number outside the rules gives NULL, while TAMSUVI_RULE_NONE gives an empty text. */
    EXPECT(tamsuvi_rule_name(-1) == NULL && tamsuvi_rule_name(13) == NULL, "rule past the last");
}

/* The first digit gives both century and sex: 3 is a man born in the 1900s, 6 a woman born in the
   2000s. */
static void test_valid_results(void) {
    tamsuvi_result man, woman;
    tamsuvi_check(CODE("37605030299"), &man);
    EXPECT(strcmp(man.message, "Isikukood korrektne.") == 0, "man");
    EXPECT(strcmp(man.birth_date, "03.05.1976") == 0, "man");
    EXPECT(man.birth_year == 1976 && man.birth_month == 5 && man.birth_day == 3, "man");
    EXPECT(man.sex == TAMSUVI_SEX_MALE && strcmp(man.sex_text, "Mees") == 0, "man");
    tamsuvi_check(CODE("60001019906"), &woman); /* born 1 January 2000 */
    EXPECT(woman.valid, "woman");
    EXPECT(strcmp(woman.birth_date, "01.01.2000") == 0, "woman");
    EXPECT(woman.birth_year == 2000 && woman.birth_month == 1 && woman.birth_day == 1, "woman");
    EXPECT(woman.sex == TAMSUVI_SEX_FEMALE && strcmp(woman.sex_text, "Naine") == 0, "woman");
}

/* A verdict has its text in message. A conversion error leaves message empty and keeps the
   offending piece in bad_piece, and tamsuvi_message gives the full sentence for both kinds. */
static void test_messages(void) {
    tamsuvi_result result;
    char text[128];
    tamsuvi_check(CODE("37605030298"), &result);
    EXPECT(strcmp(result.message, "Vigane isikukood - kontrollnumber ei sobi.") == 0, "verdict");
    EXPECT(tamsuvi_message(&result, text, sizeof text) == (ptrdiff_t)strlen(result.message),
           "verdict");
    EXPECT(strcmp(text, result.message) == 0, "verdict");
    tamsuvi_check(CODE("3760503029"), &result);
    EXPECT(strcmp(result.message, "Isikukood on liiga lühike (norm = 11 märki).") == 0, "short");
    /* A character outside ASCII is named whole. */
    tamsuvi_check(CODE("3760503\xc3\xa4"
                       "299"),
                  &result);
    EXPECT(result.rule == TAMSUVI_RULE_CONVERSION && result.message[0] == '\0', "conversion");
    EXPECT(strcmp(result.bad_piece, "\xc3\xa4") == 0 && result.bad_piece_length == 2, "piece");
    /* The longest piece: a pair of two four-byte characters, read for the February of its year. */
    tamsuvi_result longest;
    /* One digit, two four-byte characters and eight digits are 11 characters in 17 bytes, so the
       length passes. The two characters stand where the year digits belong. */
    tamsuvi_check(CODE("3\xf0\x9f\x98\x80\xf0\x9f\x98\x80"
                       "02290299"),
                  &longest);
    EXPECT(longest.rule == TAMSUVI_RULE_CONVERSION && longest.bad_piece_length == 8 &&
               strcmp(longest.bad_piece, "\xf0\x9f\x98\x80\xf0\x9f\x98\x80") == 0,
           "two four-byte characters");
    /* result still holds the two-byte piece, because the longest one went into a variable of its
       own. */
    tamsuvi_message(&result, text, sizeof text);
    EXPECT(strcmp(text, "'\xc3\xa4' is not a valid integer value.") == 0, "conversion");
    /* Too small a buffer is left alone, and the length needed is told. */
    strcpy(text, "kept");
    /* The sentence is 34 bytes, two of them for the one letter, so with its NUL it needs 35. */
    EXPECT(tamsuvi_message(&result, text, 34) == 34, "small buffer");
    EXPECT(strcmp(text, "kept") == 0, "small buffer");
    EXPECT(tamsuvi_message(&result, NULL, 0) == 34, "asking the length");
    EXPECT(tamsuvi_message(&result, text, 35) == 34 && strlen(text) == 34, "just enough");
    EXPECT(tamsuvi_message(NULL, text, sizeof text) == TAMSUVI_BAD_ARGUMENT, "null result");
    /* NULL is accepted only together with size 0, as the question for the length. */
    EXPECT(tamsuvi_message(&result, NULL, 1) == TAMSUVI_BAD_ARGUMENT, "null buffer");
}

static void test_bad_input(void) {
    tamsuvi_result result;
    result.rule = 99;
    EXPECT(tamsuvi_check(NULL, 0, &result) == TAMSUVI_OK, "null empty code");
    EXPECT(result.rule == TAMSUVI_RULE_TOO_SHORT, "null empty code");
    /* NULL with length 0 is an empty code, but with 11 it is a bad argument. tamsuvi_is_valid does
       not tell the two apart from an invalid code and answers 0. */
    EXPECT(tamsuvi_check(NULL, 11, &result) == TAMSUVI_BAD_ARGUMENT, "null code");
    EXPECT(tamsuvi_check("37605030299", 11, NULL) == TAMSUVI_BAD_ARGUMENT, "null result");
    EXPECT(tamsuvi_is_valid(NULL, 11) == 0, "null code");
    /* Invalid UTF-8: a stray byte stands alone and is named; a NUL byte is a character. */
    tamsuvi_check(CODE("3760503\xff"
                       "299"),
                  &result);
    EXPECT(result.rule == TAMSUVI_RULE_CONVERSION && result.bad_piece_length == 1, "stray byte");
    /* The cast matters where char is signed: the byte would be read as -1 and never equal 0xff. */
    EXPECT((unsigned char)result.bad_piece[0] == 0xff, "stray byte");
    tamsuvi_check(CODE("3760503\0"
                       "299"),
                  &result);
    /* Only bad_piece_length tells that the piece is one NUL byte, as strlen would find it empty. */
    EXPECT(result.rule == TAMSUVI_RULE_CONVERSION && result.bad_piece_length == 1, "NUL byte");
    /* A code cut inside a character is too short, not read past its end. */
    tamsuvi_check(CODE("376050302\xc3"), &result);
    EXPECT(result.rule == TAMSUVI_RULE_TOO_SHORT, "cut character");
}

/* A null entry does not stop the batch: it counts as too short and the later codes are still
   checked, whereas tamsuvi_check refuses a null code of length 11. Both functions return the
   number of valid codes, here the first and the fourth. */
static void test_many(void) {
    const char* codes[] = {"37605030299", "37605030298", NULL, "60001019906", "3760503a299"};
    const size_t lengths[] = {11, 11, 11, 11, 11};
    tamsuvi_result results[5];
    unsigned char valid[5];
    EXPECT(tamsuvi_check_many(codes, lengths, 5, results) == 2, "check_many");
    EXPECT(results[0].valid && results[3].valid, "check_many");
    EXPECT(results[1].rule == TAMSUVI_RULE_CHECK_DIGIT, "check_many");
    EXPECT(results[2].rule == TAMSUVI_RULE_TOO_SHORT, "check_many null code");
    EXPECT(results[4].rule == TAMSUVI_RULE_CONVERSION, "check_many");
    EXPECT(tamsuvi_validate_many(codes, lengths, 5, valid) == 2, "validate_many");
    EXPECT(valid[0] == 1 && valid[1] == 0 && valid[2] == 0 && valid[3] == 1 && valid[4] == 0,
           "validate_many");
    EXPECT(tamsuvi_check_many(NULL, lengths, 5, results) == TAMSUVI_BAD_ARGUMENT, "null codes");
    EXPECT(tamsuvi_check_many(codes, NULL, 5, results) == TAMSUVI_BAD_ARGUMENT, "null lengths");
    EXPECT(tamsuvi_validate_many(codes, lengths, 5, NULL) == TAMSUVI_BAD_ARGUMENT, "null out");
    EXPECT(tamsuvi_check_many(NULL, NULL, 0, NULL) == 0, "nothing to check");
}

static void test_check_digit_and_compact(void) {
    char buffer[32];
    size_t length = 0;
    /* The weights 1 to 9 and then 1 give 3+14+18+0+25+0+21+0+18+9 = 108, which leaves 9 when
       divided by 11. The sum for the next code is 171, which leaves 6. */
    EXPECT(tamsuvi_check_digit("3760503029", 10) == 9, "check digit");
    EXPECT(tamsuvi_check_digit("4940313652", 10) == 6, "check digit");
    EXPECT(tamsuvi_check_digit("376050302", 9) == TAMSUVI_BAD_ARGUMENT, "nine digits");
    EXPECT(tamsuvi_check_digit("37605030299", 11) == TAMSUVI_BAD_ARGUMENT, "eleven digits");
    EXPECT(tamsuvi_check_digit("376050302a", 10) == TAMSUVI_BAD_ARGUMENT, "a letter");
    EXPECT(tamsuvi_check_digit(NULL, 10) == TAMSUVI_BAD_ARGUMENT, "null digits");

    EXPECT(tamsuvi_compact(CODE("376 0503-02.99"), buffer, sizeof buffer, &length) == TAMSUVI_OK,
           "compact");
    EXPECT(strcmp(buffer, "37605030299") == 0 && length == 11, "compact");
    EXPECT(tamsuvi_compact(CODE("376\xc2\xa0"
                                "0503\t0299"),
                           buffer, sizeof buffer, NULL) == 0,
           "no-break space");
    EXPECT(strcmp(buffer, "37605030299") == 0, "no-break space");
    EXPECT(tamsuvi_compact(CODE("376_0503"), buffer, sizeof buffer, &length) == 0, "kept");
    EXPECT(strcmp(buffer, "376_0503") == 0, "other characters are kept");
    /* The bound: eleven characters and the NUL. */
    EXPECT(tamsuvi_compact(CODE("376 05030299"), buffer, 12, &length) == TAMSUVI_OK, "bound");
    /* The length is set even when the buffer is too small, so a caller can make room for it and
       the NUL. */
    EXPECT(tamsuvi_compact(CODE("376 05030299"), buffer, 11, &length) == TAMSUVI_BUFFER_TOO_SMALL &&
               length == 11,
           "bound");
    EXPECT(tamsuvi_compact(NULL, 0, buffer, sizeof buffer, &length) == 0 && buffer[0] == '\0',
           "empty");
    EXPECT(tamsuvi_compact(NULL, 3, buffer, sizeof buffer, &length) == TAMSUVI_BAD_ARGUMENT,
           "null code");
    EXPECT(tamsuvi_compact(CODE("1"), NULL, 0, &length) == TAMSUVI_BAD_ARGUMENT, "null buffer");
}

static void test_age(void) {
    int age = -1;
    EXPECT(tamsuvi_age(CODE("37605030299"), 2026, 5, 3, &age) == 0 && age == 50, "birthday");
    EXPECT(tamsuvi_age(CODE("37605030299"), 2026, 5, 2, &age) == 0 && age == 49, "eve");
    EXPECT(tamsuvi_age(CODE("37605030299"), 1976, 5, 3, &age) == 0 && age == 0, "born");
    EXPECT(tamsuvi_age(CODE("37605030299"), 1976, 5, 2, &age) == TAMSUVI_NOT_BORN, "unborn");
    /* Born on 29 February 1996: the birthday of a common year comes on 1 March. */
    char leap[12] = "3960229029";
    /* The ten digits leave the rest of the array zero, so filling place 10 keeps a NUL at place
       11. The weighted sum is 151, which leaves 8 when divided by 11. */
    leap[10] = (char)('0' + tamsuvi_check_digit(leap, 10));
    EXPECT(tamsuvi_age(leap, 11, 2023, 2, 28, &age) == 0 && age == 26, "leap day, 28 February");
    EXPECT(tamsuvi_age(leap, 11, 2023, 3, 1, &age) == 0 && age == 27, "leap day, 1 March");
    EXPECT(tamsuvi_age(leap, 11, 2024, 2, 29, &age) == 0 && age == 28, "leap day itself");
    EXPECT(tamsuvi_age(CODE("37605030298"), 2026, 5, 3, &age) == TAMSUVI_INVALID_CODE, "invalid");
    EXPECT(tamsuvi_age(CODE("37605030299"), 2026, 2, 29, &age) == TAMSUVI_BAD_ARGUMENT,
           "no such day");
    EXPECT(tamsuvi_age(CODE("37605030299"), 10000, 1, 1, &age) == TAMSUVI_BAD_ARGUMENT, "10000");
    /* Years 1 to 9999 are accepted: 9999 - 1976 is 8023, and by 31 December the birthday has
       passed. */
    EXPECT(tamsuvi_age(CODE("37605030299"), 9999, 12, 31, &age) == 0 && age == 8023, "9999");
    EXPECT(tamsuvi_age(CODE("37605030299"), 1, 1, 1, &age) == TAMSUVI_NOT_BORN, "year 1");
    EXPECT(tamsuvi_age(CODE("37605030299"), 0, 1, 1, &age) == TAMSUVI_BAD_ARGUMENT, "year 0");
    EXPECT(tamsuvi_age(CODE("37605030299"), 2026, 5, 3, NULL) == TAMSUVI_BAD_ARGUMENT, "null");
}

static void test_generate(void) {
    /* Codes are written one after another, TAMSUVI_CODE_LENGTH characters each, with no NUL
       between them, hence the explicit lengths and memcmp below. */
    char all[5 * TAMSUVI_CODE_LENGTH], later[2 * TAMSUVI_CODE_LENGTH];
    tamsuvi_filter filter;
    int i;
    /* Comes first, as it sets the starting bounds that the lines below narrow to one sex and one
       day. */
    tamsuvi_filter_init(&filter);
    filter.sex = TAMSUVI_SEX_FEMALE;
    filter.from_year = filter.to_year = 1999;
    filter.from_month = filter.to_month = 12;
    filter.from_day = filter.to_day = 31;
    /* One sex and one day leave three serial digits free, 000 to 999; the check digit follows from
       the rest. */
    EXPECT(tamsuvi_generate_count(&filter) == 1000, "a day's codes of one sex");
    EXPECT(tamsuvi_generate(&filter, 77, 0, 5, all) == TAMSUVI_OK, "generate");
    for (i = 0; i < 5; ++i) {
        tamsuvi_result result;
        tamsuvi_check(all + i * TAMSUVI_CODE_LENGTH, TAMSUVI_CODE_LENGTH, &result);
        EXPECT(result.valid && result.sex == TAMSUVI_SEX_FEMALE, "generated code");
        EXPECT(strcmp(result.birth_date, "31.12.1999") == 0, "generated code");
    }
    /* Places 3 and 4 of the order, asked for on their own. */
    EXPECT(tamsuvi_generate(&filter, 77, 3, 2, later) == TAMSUVI_OK, "generate from a place");
    EXPECT(memcmp(later, all + 3 * TAMSUVI_CODE_LENGTH, sizeof later) == 0, "from a place");
    EXPECT(tamsuvi_generate(&filter, 77, 999, 1, later) == TAMSUVI_OK, "the last place");
    /* The order has places 0 to 999, so two codes from place 999 would need a place 1000. */
    EXPECT(tamsuvi_generate(&filter, 77, 999, 2, later) == TAMSUVI_BAD_ARGUMENT, "past the end");
    EXPECT(tamsuvi_generate(&filter, 77, 0, 1, NULL) == TAMSUVI_BAD_ARGUMENT, "null codes");
    EXPECT(tamsuvi_generate(NULL, 77, 0, 1, later) == TAMSUVI_OK, "every code");
    /* Two sexes, 1000 serial numbers and the days from 1800 to 2099: 300 years of 365 days and 73
       leap days make 109573. */
    EXPECT(tamsuvi_generate_count(NULL) == 2ULL * 1000 * 109573, "every code");
}

int main(void) {
    /* The function answers for the linked library and the macro for the header, so a mismatch
       between the two shows here. */
    EXPECT(strcmp(tamsuvi_version(), TAMSUVI_VERSION) == 0, "version");
    test_rules();
    test_valid_results();
    test_messages();
    test_bad_input();
    test_many();
    test_check_digit_and_compact();
    test_age();
    test_generate();
    if (failures == 0) {
        printf("libtamsuvi C interface: every check passed\n");
    }
    /* Not the count itself: on Unix the exit status keeps eight bits, so 256 failures would read
       as 0. */
    return failures == 0 ? 0 : 1;
}
