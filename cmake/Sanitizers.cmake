# AddressSanitizer and UndefinedBehaviorSanitizer for the whole build (the second build folder of ./run test).
if(ZELBRIN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()
