// Decodes a TC string with the IAB's reference library and prints what the consent tests
// compare, as one JSON object.
const { TCString } = require('@iabtcf/core');

const tc = TCString.decode(process.argv[2]);
const ids = (vector) => { const out = []; vector.forEach((set, id) => { if (set) out.push(id); }); return out; };
console.log(JSON.stringify({
  version: tc.version,
  cmpId: tc.cmpId,
  cmpVersion: tc.cmpVersion,
  consentLanguage: tc.consentLanguage,
  publisherCountryCode: tc.publisherCountryCode,
  policyVersion: tc.policyVersion,
  isServiceSpecific: tc.isServiceSpecific,
  useNonStandardStacks: tc.useNonStandardStacks,
  purposeOneTreatment: tc.purposeOneTreatment,
  purposeConsents: ids(tc.purposeConsents),
  purposeLegitimateInterests: ids(tc.purposeLegitimateInterests),
  specialFeatureOptins: ids(tc.specialFeatureOptins),
  vendorConsents: ids(tc.vendorConsents),
  created: tc.created.getTime(),
  lastUpdated: tc.lastUpdated.getTime(),
}));
