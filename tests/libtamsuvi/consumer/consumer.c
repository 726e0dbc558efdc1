/* Checks the codes given as arguments and prints each one's rule, date and sex. */
#include <tamsuvi.h>

#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
    int i;
    printf("tamsuvi %s\n", tamsuvi_version());
    for (i = 1; i < argc; ++i) {
        tamsuvi_result result;
        if (tamsuvi_check(argv[i], strlen(argv[i]), &result) != TAMSUVI_OK) {
            return 2;
        }
        printf("%s %s %s %s\n", argv[i], result.valid ? "valid" : result.rule_name,
               result.birth_date, result.sex_text);
    }
    return 0;
}
