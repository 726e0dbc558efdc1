/* Prints the codes tamsuvi_generate gives, one a line, for a comparison with tamsuvi-check:
 * generate-printer SEED COUNT SEX FROM TO, SEX 0 (both), 1 or 2, FROM and TO YYYY-MM-DD or
 * "-" for the filter's bound. Prints the count allowed and ends with 1 for a refused filter. */
#include "tamsuvi.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void read_date(const char* text, int* year, int* month, int* day) {
    if (strcmp(text, "-") != 0 && sscanf(text, "%d-%d-%d", year, month, day) != 3) {
        *year = -1;
    }
}

int main(int argc, char** argv) {
    tamsuvi_filter filter;
    unsigned long long seed;
    size_t count, i;
    char* codes;
    if (argc != 6) {
        fprintf(stderr, "usage: generate-printer SEED COUNT SEX FROM TO\n");
        return 2;
    }
    seed = strtoull(argv[1], NULL, 10);
    count = (size_t)strtoull(argv[2], NULL, 10);
    tamsuvi_filter_init(&filter);
    filter.sex = atoi(argv[3]);
    read_date(argv[4], &filter.from_year, &filter.from_month, &filter.from_day);
    read_date(argv[5], &filter.to_year, &filter.to_month, &filter.to_day);
    codes = malloc(count * TAMSUVI_CODE_LENGTH + 1);
    if (codes == NULL) {
        return 2;
    }
    if (tamsuvi_generate(&filter, seed, 0, count, codes) != TAMSUVI_OK) {
        printf("refused: %llu allowed\n", (unsigned long long)tamsuvi_generate_count(&filter));
        free(codes);
        return 1;
    }
    for (i = 0; i < count; ++i) {
        printf("%.11s\n", codes + i * TAMSUVI_CODE_LENGTH);
    }
    free(codes);
    return 0;
}
